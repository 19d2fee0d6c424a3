; 05.05.2024 14:03:07

#cpu = 80C31	; @12 MHz


; Initialisierung

; Serieller Port
mov SCON, # 50h	; Modus 1, asynchron, 8 Bit, Baudrate Timer 1 Überlauf, Datenempfang freigeben
mov TMOD, # 20h	; Timer 1 Autoreloadmodus
mov TH1, # FDh	; Reloadwert für Baudrate 10416,67
setb TR1	; Timer 1 Start

end
; * * * Hauptprogramm Ende * * *
