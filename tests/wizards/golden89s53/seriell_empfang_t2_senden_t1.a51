; 05.05.2024 14:03:07

#cpu = 89S53	; @24 MHz


; Initialisierung

; Serieller Port
mov SCON, # D0h	; Modus 3, asynchron, 11 Bit, Baudrate Timer 1/2 Überlauf, Datenempfang freigeben

; Baudrate für Empfang mit Timer 2 erzeugen:
mov RCAP2L, # B2h	; Reloadwerte für
mov RCAP2H, # FFh	; 9615,385 Baud
mov T2CON, # 24h	; Timer 2 als Baudratengenerator für Empfang, Timer 2 Run

; Baudrate für Senden mit Timer 1 erzeugen:
mov TMOD, # 20h	; Timer 1 Autoreloadmodus
mov TH1, # E6h	; Reloadwert für Baudrate 4807,692
setb TR1	; Timer 1 Start
orl PCON, # 80h	; Bit SMOD für Baudratenverdoppelung setzen

end
; * * * Hauptprogramm Ende * * *
