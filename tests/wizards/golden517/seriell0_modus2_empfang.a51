; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


; Initialisierung
; Serieller Port 0
mov S0CON, # 90h	; Modus 2, asynchron, 9 Bit, 375000 Baud

end
; * * * Hauptprogramm Ende * * *
