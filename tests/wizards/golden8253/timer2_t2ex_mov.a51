; 05.05.2024 14:03:07

#cpu = 89S8253	; @24 MHz


; Initialisierung
mov T2CON, #8	; T2EX-Eingang als externen Interrupt verwenden (negative Flanke setzt EXF2)

end
; * * * Hauptprogramm Ende * * *
