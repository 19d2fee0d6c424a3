; 05.05.2024 14:03:07

#cpu = 89S53	; @24 MHz

#Bit SPI-Ereignis

ajmp Initialisierung

SINT:	; serieller Interrupt
	ajmp Serieller Interrupt

Initialisierung:

mov SPCR, # ECh	; Serielle Peripherie Schnittstelle (SPI) verwenden, SPI-Interrupt freigeben (benutzt den seriellen Interrupt), #Bit-Reihenfolge: Bit 0 (LSB) zuerst, CPOL = 1, CPHA = 1

; Interrupts
setb ES	; seriellen Interrupt freigeben

loop	; Routine für seriellen Empfang
	if bit SPI-Ereignis then
		clr SPI-Ereignis
		SPI-Ereignis auswerten
	end if
end loop
; * * * Hauptprogramm Ende * * *

SPI-Ereignis auswerten:
	; Befehle . .
ret

Serieller Interrupt:
	; Herkunft ermitteln
	push acc
	mov a, SPSR	; SPI-Statusregister
	if bit acc.7 then	; SPI-Ereignis
		setb SPI-Ereignis
	end if
	mov a, SPDR	; SPIF Bit löschen
	pop acc
reti
