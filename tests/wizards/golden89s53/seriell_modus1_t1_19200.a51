; 05.05.2024 14:03:07

#cpu = 89S53	; @24 MHz


; Initialisierung

; Serieller Port
mov SCON, # 40h	; Modus 1, asynchron, 10 Bit, Baudrate Timer 1/2 Überlauf
mov TMOD, # 20h	; Timer 1 Autoreloadmodus
mov TH1, # FDh	; Reloadwert für Baudrate 20833,33
setb TR1	; Timer 1 Start

end
; * * * Hauptprogramm Ende * * *
