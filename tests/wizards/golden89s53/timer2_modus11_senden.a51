; 05.05.2024 14:03:07

#cpu = 89S53	; @24 MHz


; Initialisierung
; Timer 2:
; Timer 2 wird als Baudratengenerator für Senden verwendet. Die Baudrate beträgt 19230,77 Baud.
mov T2CON, # 10h
mov RCAP2L, # D9h
mov RCAP2H, # FFh
setb TR2	; Timer 2 läuft.

end
; * * * Hauptprogramm Ende * * *
