; 05.05.2024 14:03:07

#cpu = 89S8253	; @24 MHz


; Initialisierung

SPCR = #5Bh	; Serielle Peripherie Schnittstelle (SPI) verwenden, Master-Modus bei 187500 Baud, CPOL = 1, CPHA = 0
SPSR = #1
	; SPI Enhanced Modus ist gewählt.

end
; * * * Hauptprogramm Ende * * *
