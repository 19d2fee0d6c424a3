; 05.05.2024 14:03:07

#cpu = 80C320	; @25 MHz


; Initialisierung

; Serieller Port 0
mov SCON0, # 40h	; Modus 1, asynchron, 10 Bit, Baudrate Timer 1/2 Überlauf

; Baudrate für Empfang mit Timer 1 erzeugen.
mov TMOD, # 20h	; Timer 1 Autoreloadmodus
mov TH1, # FDh	; Reloadwert für Baudrate 21701,39
setb TR1	; Timer 1 Start

; Baudrate für Senden mit Timer 2 erzeugen:
mov RCAP2L, # AFh	; Reloadwerte für
mov RCAP2H, # FFh	; 9645,062 Baud
mov T2CON, # 14h	; Timer 2 als Baudratengenerator für Senden, Timer 2 Run


end
; * * * Hauptprogramm Ende * * *
