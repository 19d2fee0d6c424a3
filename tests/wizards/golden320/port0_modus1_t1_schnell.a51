; 05.05.2024 14:03:07

#cpu = 80C320	; @25 MHz


; Initialisierung
; Dreifache Taktrate für Timer 1, 
; Dauer des MOVX-Befehls: 4 Takte = 160 ns
mov CKCON, #11h

; Serieller Port 0
mov SCON0, # 40h	; Modus 1, asynchron, 10 Bit, Baudrate Timer 1/2 Überlauf
mov TMOD, # 20h	; Timer 1 Autoreloadmodus
mov TH1, # F6h	; Reloadwert für Baudrate 19531,25
setb TR1	; Timer 1 Start


end
; * * * Hauptprogramm Ende * * *
