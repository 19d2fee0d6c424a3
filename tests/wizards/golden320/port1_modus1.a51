; 05.05.2024 14:03:07

#cpu = 80C320	; @25 MHz


; Initialisierung

; Serieller Port 1
mov SCON1, # 50h	; Modus 1, asynchron, 10 Bit, Baudrate Timer 1 Überlauf, Datenempfang freigeben
mov TMOD, # 20h	; Timer 1 Autoreloadmodus
mov TH1, # F9h	; Reloadwert für Baudrate 9300,596
setb TR1	; Timer 1 Start


end
; * * * Hauptprogramm Ende * * *
