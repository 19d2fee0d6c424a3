; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


ajmp Initialisierung

Timer 2:	; Timer 2 Interrupt
	ajmp Timer 2 Interrupt

Initialisierung:

; Interrupts
setb ET2	; Timer 2 Überlauf/externes Reload-Signal

end
; * * * Hauptprogramm Ende * * *

Timer 2 Interrupt:
	; Befehle . .
reti
