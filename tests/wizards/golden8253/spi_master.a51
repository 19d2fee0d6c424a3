; 05.05.2024 14:03:07

#cpu = 89S8253	; @24 MHz


; Initialisierung

SPCR = #50h	; Serielle Peripherie Schnittstelle (SPI) verwenden, Master-Modus bei 6000000 Baud, CPOL = 0, CPHA = 0

end
; * * * Hauptprogramm Ende * * *
