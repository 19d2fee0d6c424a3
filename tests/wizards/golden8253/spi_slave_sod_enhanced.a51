; 05.05.2024 14:03:07

#cpu = 89S8253	; @24 MHz


; Initialisierung

SPCR = #6Ch	; Serielle Peripherie Schnittstelle (SPI) verwenden, #Bit-Reihenfolge: Bit 0 (LSB) zuerst, CPOL = 1, CPHA = 1
SPSR = #3	; Slave Output ist abgeschaltet.
	; SPI Enhanced Modus ist gewählt.

end
; * * * Hauptprogramm Ende * * *
