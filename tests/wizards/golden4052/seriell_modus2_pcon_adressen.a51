; 05.05.2024 14:03:07

#cpu = 89LP4052	; @20 MHz


; Initialisierung

; Serieller Port
SCON = #B0h	; Modus 2, asynchron, 11 Bit, 1250000 Baud, Multicontroller Kommuni- kation unterstützen., Datenempfang freigeben
orl PCON, #E0h	; Baudratenverdoppelung, Frame Error Erkennung, Power Down Exit durch externe Ereignisse
SADDR = #12h: SADEN = #F0h


end
; * * * Hauptprogramm Ende * * *
