; 05.05.2024 14:03:07

#cpu = 89S8253	; @24 MHz


ajmp Initialisierung
; Interruptvektoren

Timer 0:	; Timer 0 Interrupt
	ajmp Timer 0 Interrupt

Initialisierung:

; Interrupts
setb ET0	; Timer 0 Interrupt freigeben, Priorität 0
IP = #20h: IPH = #20h

end
; * * * Hauptprogramm Ende * * *

; Interrupt Routinen

Timer 0 Interrupt:
	; Befehle . .
reti
