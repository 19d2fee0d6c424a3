; 05.05.2024 14:03:07

#cpu = 89S8252	; @24 MHz


ajmp Initialisierung

Timer 0:	; Timer 0 Interrupt
	ajmp Timer 0 Interrupt

Timer 1:	; Timer 1 Interrupt
	ajmp Timer 1 Interrupt

Timer 2:	; Timer 2 Interrupt
	ajmp Timer 2 Interrupt

Initialisierung:

; Interrupts
setb ET0	; Timer 0 Interrupt freigeben
setb PT1	; Priorität für Timer 1 Interrupt
setb ET2	; Timer 2 Interrupt freigeben

end
; * * * Hauptprogramm Ende * * *

Timer 0 Interrupt:
	orl WMCON, #2	; Watchdogtimer rücksetzen
	; Befehle . .
reti

Timer 1 Interrupt:
	orl WMCON, #2	; Watchdogtimer rücksetzen
	; Befehle . .
reti

Timer 2 Interrupt:
	orl WMCON, #2	; Watchdogtimer rücksetzen
	; Befehle . .
reti
