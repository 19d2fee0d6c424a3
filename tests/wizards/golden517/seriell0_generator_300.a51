; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


; Initialisierung
; Serieller Port 0
mov S0CON, # 40h	; Modus 1, asynchron, 8 Bit
setb BD	; Taktquelle = Baudratengenerator
mov S0RELL, #0h	; 366 Baud
mov S0RELH, #0h

end
; * * * Hauptprogramm Ende * * *
