; 05.05.2024 14:03:07

#cpu = 80C32	; @12 MHz


; Initialisierung

; Serieller Port
mov SCON, #50h	; Modus 1, asynchron, 10 Bit, Baudrate Timer 1/2 Überlauf, Datenempfang freigeben

; Baudrate für Empfang mit Timer 1 erzeugen.
mov TMOD, #20h	; Timer 1 Autoreloadmodus
mov TH1, #FDh	; Reloadwert für Baudrate 10416,67
setb TR1	; Timer 1 Start

; Baudrate für Senden mit Timer 2 erzeugen:
mov RCAP2L, #B2h	; Reloadwerte für
mov RCAP2H, #FFh	; 4807,692 Baud
mov T2CON, #14h	; Timer 2 als Baudratengenerator für Senden, Timer 2 Run

end
; * * * Hauptprogramm Ende * * *
