; 05.05.2024 14:03:07

#cpu = 80C31	; @12 MHz

#Bit Empfang, Sendebusy

ajmp Initialisierung

SINT:	; serieller Interrupt
ajmp Serieller Interrupt

Initialisierung:

; Interrupts
setb PS	; Priorität für seriellen Interrupt

clr Sendebusy	; Sender frei
loop	; Routine für seriellen Empfang
	if bit Empfang then
		clr Empfang
		Serielle Daten auswerten
	end if
end loop
; * * * Hauptprogramm Ende * * *

Serielle Daten auswerten:
	mov a, SBUF
	; weitere Befehle
ret

Sende:	; Sendewert in a
	jb Sendebusy, hier	; auf Sendefreigabe warten
	mov SBUF, a
	setb Sendebusy
ret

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
