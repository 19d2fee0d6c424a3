; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


ajmp Initialisierung

EXTI3:	; externer Interrupt 3
	ajmp Externer Interrupt 3

Initialisierung:
; CRC-Register: Capture bei Signal an CC0/P1.0
mov CCEN, #1h
setb I3FR	; wählt positive Flanke am CC0-Eingang (P1.0)

; Interrupts
setb I3FR
setb EX3	; Externer Interrupt 3, positive Flanke

end
; * * * Hauptprogramm Ende * * *

Externer Interrupt 3:
	; Befehle ...
reti
