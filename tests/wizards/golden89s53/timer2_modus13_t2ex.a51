; 05.05.2024 14:03:07

#cpu = 89S53	; @24 MHz


ajmp Initialisierung

Timer 2:	; Timer 2 Interrupt
	ajmp Timer 2 Interrupt

Initialisierung:
; Timer 2:
; Timer 2 wird als Baudratengenerator für Senden + Empfang verwendet. Die Baudrate beträgt 11,44409 Baud. Die Baudrate wird als Takt an T2 ausgegeben.
mov T2CON, # 38h	; T2EX-Eingang als externen Interrupt verwenden (negative Flanke setzt EXF2)
mov T2MOD, # 2h
setb TR2	; Timer 2 läuft.

; Interrupts
setb ET2	; Timer 2 Interrupt freigeben

end
; * * * Hauptprogramm Ende * * *

Timer 2 Interrupt:
	; Befehle . .
	clr EXF2
reti
