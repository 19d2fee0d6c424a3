; 05.05.2024 14:03:07

#cpu = 80C32	; @12 MHz


; Initialisierung

; Serieller Port
mov SCON, #B0h	; Modus 2, asynchron, 11 Bit, 187500 Baud

end
; * * * Hauptprogramm Ende * * *
