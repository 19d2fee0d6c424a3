; 05.05.2024 14:03:07

#cpu = 89S8253	; @24 MHz


; Initialisierung

; Serieller Port
SCON = #40h	; Modus 1, asynchron, 10 Bit, Baudrate Timer 1/2 Überlauf

; Baudrate für Empfang mit Timer 2 erzeugen:
RCAP2L = #B2h	; Reloadwerte für
RCAP2H = #FFh	; 9615,385 Baud
T2CON = #24h	; Timer 2 als Baudratengenerator für Empfang, Timer 2 Run

; Baudrate für Senden mit Timer 1 erzeugen:
TMOD = #20h	; Timer 1 Autoreloadmodus
TH1 = #F3h	; Reloadwert für Baudrate 4807,692
setb TR1	; Timer 1 Start

end
; * * * Hauptprogramm Ende * * *
