; 05.05.2024 14:03:07

#cpu = 80C32	; @12 MHz


ajmp Initialisierung

Timer 2:	; Timer 2 Interrupt
ajmp Timer 2 Interrupt

Initialisierung:
; Timer 2:
; Timer 2 wird als Baudratengenerator für Senden + Empfang verwendet. Die Baudrate beträgt 5,722046 Baud.
mov T2CON, # 38h	; T2EX-Eingang als externen Interrupt verwenden (negative Flanke setzt EXF2)
setb TR2	; Timer 2 läuft.

; Interrupts
setb ET2	; Timer 2 Interrupt freigeben

end
; * * * Hauptprogramm Ende * * *

Timer 2 Interrupt:
	; Befehle . .
	clr EXF2
reti
