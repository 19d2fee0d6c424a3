; 05.05.2024 14:03:07

#cpu = 89S8253	; @24 MHz


; Initialisierung

; Serieller Port
SCON = #F0h	; Modus 3, asynchron, 11 Bit, Baudrate Timer 1/2 Überlauf, Multicontroller Kommunikation unterstützen., Datenempfang freigeben

; Baudrate für Empfang mit Timer 1 erzeugen.
TMOD = #20h	; Timer 1 Autoreloadmodus
TH1 = #F9h	; Reloadwert für Baudrate 8928,571
setb TR1	; Timer 1 Start

; Baudrate für Senden mit Timer 2 erzeugen:
RCAP2L = #64h	; Reloadwerte für
RCAP2H = #FFh	; 4807,692 Baud
T2CON = #14h	; Timer 2 als Baudratengenerator für Senden, Timer 2 Run
SADDR = #12h: SADEN = #F0h

end
; * * * Hauptprogramm Ende * * *
