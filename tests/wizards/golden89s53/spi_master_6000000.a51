; 05.05.2024 14:03:07

#cpu = 89S53	; @24 MHz


; Initialisierung

mov SPCR, # 54h	; Serielle Peripherie Schnittstelle (SPI) verwenden, Master-Modus bei 6000000 Baud, CPOL = 0, CPHA = 1

end
; * * * Hauptprogramm Ende * * *
