; 05.05.2024 14:03:07

#cpu = 89S53	; @24 MHz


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
reti
