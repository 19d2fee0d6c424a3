; 05.05.2024 14:03:07

#cpu = 80C320	; @25 MHz


; Initialisierung

; Serieller Port 0
mov SCON0, # 40h	; Modus 1, asynchron, 10 Bit, Baudrate Timer 1/2 Überlauf
mov TMOD, # 20h	; Timer 1 Autoreloadmodus
mov TH1, # FDh	; Reloadwert für Baudrate 21701,39
setb TR1	; Timer 1 Start

; Serieller Port 1
mov SCON1, # 40h	; Modus 1, asynchron, 10 Bit, Baudrate Timer 1 Überlauf


end
; * * * Hauptprogramm Ende * * *
