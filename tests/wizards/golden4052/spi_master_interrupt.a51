; 05.05.2024 14:03:07

#cpu = 89LP4052	; @20 MHz

#Bit SPI-Ereignis

ajmp Initialisierung
; Interruptvektoren

SINT:	; Serieller Interrupt
	ajmp Serieller Interrupt

Initialisierung:

; SPI
SPCR = #D0h	; Serielle Peripherie Schnittstelle (SPI) verwenden, SPI Interrupt, Master-Modus bei 5000000 Baud, CPOL = 0, CPHA = 0

; Interrupts
setb ES	; seriellen Interrupt freigeben, Priorität 0
orl SPCR, #80h	; SPI Interrupt freigeben, Priorität 0


; * * * Hauptprogramm Start * * *
loop
	; Routine für seriellen Empfang
	if bit SPI-Ereignis then
		clr SPI-Ereignis
		SPI-Ereignis auswerten
	end if
end loop
; * * * Hauptprogramm Ende * * *

; Interrupt Routinen

Serieller Interrupt:
	; Herkunft ermitteln
	push acc: a = SPSR	; SPI-Statusregister
	if bit acc.7 then: setb SPI-Ereignis: end if
	a = SPDR: pop acc	; SPIF Bit löschen
reti

SPI-Ereignis auswerten:
	; Befehle . .
ret
