; 05.05.2024 14:03:07

#cpu = 80C31	; @12 MHz


ajmp Initialisierung

Timer 0:	; Timer 0 Interrupt
ajmp Timer 0 Interrupt

Initialisierung:

; Interrupts
setb PT0	; Priorität für Timer 0 Interrupt

end
; * * * Hauptprogramm Ende * * *

Timer 0 Interrupt:
	; Befehle ...
reti
