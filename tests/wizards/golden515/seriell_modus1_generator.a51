; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


; Initialisierung
; Serieller Port 0
mov SCON, # 40h	; Modus 1, asynchron, 8 Bit
setb BD	; verwendet den Baudratengenerator, Baudrate = 12820 Baud
orl PCON, # 80h	; Bit SMOD für Baudratenverdoppelung setzen

end
; * * * Hauptprogramm Ende * * *
