; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


ajmp Initialisierung

EXTI3:	; externer Interrupt 3
	ajmp Externer Interrupt 3

Initialisierung:

; Interrupts
setb I3FR
setb EX3	; Externer Interrupt 3, positive Flanke
; Interruptprioritäten
orl IP0, #8h
mov IP1, #8h

end
; * * * Hauptprogramm Ende * * *

Externer Interrupt 3:
	; Befehle ...
reti
