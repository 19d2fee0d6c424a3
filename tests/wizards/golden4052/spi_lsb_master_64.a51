; 05.05.2024 14:03:07

#cpu = 89LP4052	; @20 MHz


; Initialisierung

; SPI
SPCR = #7Fh	; Serielle Peripherie Schnittstelle (SPI) verwenden, #Bit-Reihenfolge: Bit 0 (LSB) zuerst, Master-Modus bei 312500 Baud, CPOL = 1, CPHA = 1


end
; * * * Hauptprogramm Ende * * *
