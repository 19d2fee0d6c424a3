; 05.05.2024 14:03:07

#cpu = 80C552	; @16 MHz


ajmp Initialisierung

Timer 2:	; Timer 2 Interrupt
ajmp Timer 2 Interrupt

Initialisierung:

; Interrupts
orl TM2CON, #40h	; Timer 2 8-Bit Überlauf Interrupt freigeben
setb ET2

end
; * * * Hauptprogramm Ende * * *

Timer 2 Interrupt:
	anl TM2CON, #EFh	; 8-Bit Überlaufbit löschen
	; Befehle ...
reti
