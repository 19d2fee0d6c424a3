; 05.05.2024 14:03:07

#cpu = 89S53	; @24 MHz


; Initialisierung

mov SPCR, # 40h	; Serielle Peripherie Schnittstelle (SPI) verwenden, CPOL = 0, CPHA = 0

end
; * * * Hauptprogramm Ende * * *
