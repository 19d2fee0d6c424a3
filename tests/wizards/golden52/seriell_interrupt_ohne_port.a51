; 05.05.2024 14:03:07

#cpu = 80C32	; @12 MHz

#Bit Empfang, Sendebusy

ajmp Initialisierung

SINT:	; serieller Interrupt
ajmp Serieller Interrupt

Initialisierung:

; Interrupts
setb ES	; seriellen Interrupt freigeben

loop	; Routine für seriellen Empfang
end loop
; * * * Hauptprogramm Ende * * *

Serieller Interrupt:
	; Herkunft ermitteln
	if bit TI then	; Senden
		clr TI
		clr Sendebusy
	else	; Empfangen
		clr RI
		setb Empfang
	end if
reti
