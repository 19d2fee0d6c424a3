; 05.05.2024 14:03:07

#cpu = 80C320	; @25 MHz


; Initialisierung

; Serieller Port 0
mov SCON0, # 40h	; Modus 1, asynchron, 10 Bit, Baudrate Timer 1/2 Überlauf
mov RCAP2L, # D7h	; Reloadwerte für
mov RCAP2H, # FFh	; 19054,88 Baud
mov T2CON, # 34h	; Timer 2 als Baudratengenerator, Timer 2 Run

; Serieller Port 1
mov SCON1, # C0h	; Modus 3, asynchron, 11 Bit, Baudrate Timer 1 Überlauf
mov TMOD, # 20h	; Timer 1 Autoreloadmodus
mov TH1, # F2h	; Reloadwert für Baudrate 4650,298
setb TR1	; Timer 1 Start


end
; * * * Hauptprogramm Ende * * *
