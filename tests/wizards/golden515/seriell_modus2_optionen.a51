; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


; Initialisierung
; Serieller Port 0
mov SCON, # B0h	; Modus 2, asynchron, 9 Bit, 500000 Baud
orl PCON, # 80h	; Bit SMOD für Baudratenverdoppelung setzen

end
; * * * Hauptprogramm Ende * * *
