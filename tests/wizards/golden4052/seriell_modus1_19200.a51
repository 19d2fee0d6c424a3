; 05.05.2024 14:03:07

#cpu = 89LP4052	; @20 MHz


; Initialisierung

; Serieller Port
SCON = #50h	; Modus 1, asynchron, 10 Bit, Baudrate = Timer 1 Überlauf, Datenempfang freigeben
; Timer 1
TL1 = #DFh: TH1 = #FFh: RL1 = #DFh: RH1 = #FFh	; Reloadwerte für 18939,39 Baud
TMOD = #10h	; Timer 1 16-Bit Autoreloadmodus
setb TR1	; Timer 1 läuft.


end
; * * * Hauptprogramm Ende * * *
