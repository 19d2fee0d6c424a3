; 05.05.2024 14:03:07

#cpu = 89S8253	; @24 MHz


; Initialisierung
; Timer 2:
; Timer 2 wird als Baudratengenerator für Senden + Empfang verwendet. Die Baudrate beträgt 11,44409 Baud. Die Baudrate wird als Takt an T2 ausgegeben.
T2CON = #38h	; T2EX-Eingang als externen Interrupt verwenden (negative Flanke setzt EXF2)
T2MOD = #2h
setb TR2	; Timer 2 läuft.

end
; * * * Hauptprogramm Ende * * *
