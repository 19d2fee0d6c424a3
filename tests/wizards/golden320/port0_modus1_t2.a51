; 05.05.2024 14:03:07

#cpu = 80C320	; @25 MHz


; Initialisierung

; Serieller Port 0
mov SCON0, # 40h	; Modus 1, asynchron, 10 Bit, Baudrate Timer 1/2 Überlauf
mov RCAP2L, # D7h	; Reloadwerte für
mov RCAP2H, # FFh	; 19054,88 Baud
mov T2CON, # 34h	; Timer 2 als Baudratengenerator, Timer 2 Run


end
; * * * Hauptprogramm Ende * * *
