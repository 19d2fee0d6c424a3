; 05.05.2024 14:03:07

#cpu = 89S8253	; @24 MHz


; Initialisierung
inc CLKREG	; X2-Modus = Taktverdoppelung aktiviert

; Serieller Port
SCON = #50h	; Modus 1, asynchron, 10 Bit, Baudrate Timer 1/2 Überlauf, Datenempfang freigeben
TMOD = #20h	; Timer 1 Autoreloadmodus
TH1 = #F3h	; Reloadwert für Baudrate 9615,385
setb TR1	; Timer 1 Start

end
; * * * Hauptprogramm Ende * * *
