; 05.05.2024 14:03:07

#cpu = 89S53	; @12 MHz


; Initialisierung

mov SPCR, # 57h	; Serielle Peripherie Schnittstelle (SPI) verwenden, Master-Modus bei 93750 Baud, CPOL = 0, CPHA = 1

end
; * * * Hauptprogramm Ende * * *
