; 05.05.2024 14:03:07

#cpu = 89S53	; @24 MHz


; Initialisierung

; Serieller Port
mov SCON, # 40h	; Modus 1, asynchron, 10 Bit, Baudrate Timer 1/2 Überlauf
mov RCAP2L, # FDh	; Reloadwerte für
mov RCAP2H, # FFh	; 250000 Baud
mov T2CON, # 34h	; Timer 2 als Baudratengenerator, Timer 2 Run

end
; * * * Hauptprogramm Ende * * *
