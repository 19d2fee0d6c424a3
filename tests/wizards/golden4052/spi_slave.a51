; 05.05.2024 14:03:07

#cpu = 89LP4052	; @20 MHz


; Initialisierung

; SPI
SPCR = #44h	; Serielle Peripherie Schnittstelle (SPI) verwenden, CPOL = 0, CPHA = 1


end
; * * * Hauptprogramm Ende * * *
