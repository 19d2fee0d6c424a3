; 05.05.2024 14:03:07

#cpu = 80C32	; @12 MHz


; Initialisierung
; Timer 2:
; Timer 2 wird als Baudratengenerator für Senden verwendet. Die Baudrate beträgt 2403,846 Baud.
mov T2CON, # 18h	; T2EX-Eingang als externen Interrupt verwenden (negative Flanke setzt EXF2)
mov RCAP2L, # 64h
mov RCAP2H, # FFh
setb TR2	; Timer 2 läuft.

end
; * * * Hauptprogramm Ende * * *
