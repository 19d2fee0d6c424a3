; 05.05.2024 14:03:07

#cpu = 89S8253	; @24 MHz


; Initialisierung

; Serieller Port
SCON = #50h	; Modus 1, asynchron, 10 Bit, Baudrate Timer 1/2 Überlauf, Datenempfang freigeben
TMOD = #20h	; Timer 1 Autoreloadmodus
TH1 = #FDh	; Reloadwert für Baudrate 20833,33
setb TR1	; Timer 1 Start

end
; * * * Hauptprogramm Ende * * *
