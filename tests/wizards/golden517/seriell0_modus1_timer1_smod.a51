; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


; Initialisierung
; Serieller Port 0
mov S0CON, # 40h	; Modus 1, asynchron, 8 Bit
mov TMOD, # 20h	; Timer 1 Autoreloadmodus
mov TH1, # F9h	; Reloadwert für Baudrate 17857,14
setb TR1	; Timer 1 Start
orl PCON, # 80h	; Bit SMOD für Baudratenverdoppelung setzen

end
; * * * Hauptprogramm Ende * * *
