; 05.05.2024 14:03:07

#cpu = 89LP4052	; @20 MHz

#Bit Empfang, Sendebusy, SPI-Ereignis

ajmp Initialisierung
; Interruptvektoren

SINT:	; Serieller Interrupt
	ajmp Serieller Interrupt

Initialisierung:

; Serieller Port
SCON = #40h	; Modus 1, asynchron, 10 Bit, Baudrate = Timer 1 Überlauf

; SPI
SPCR = #C4h	; Serielle Peripherie Schnittstelle (SPI) verwenden, SPI Interrupt, CPOL = 0, CPHA = 1
; Timer 1
TL1 = #DFh: TH1 = #FFh: RL1 = #DFh: RH1 = #FFh	; Reloadwerte für 18939,39 Baud
TMOD = #10h	; Timer 1 16-Bit Autoreloadmodus
setb TR1	; Timer 1 läuft.

; Interrupts
setb ES	; seriellen Interrupt freigeben, Priorität 0
orl SPCR, #80h	; SPI Interrupt freigeben, Priorität 0


clr Sendebusy	; Sender frei
; * * * Hauptprogramm Start * * *
loop
	; Routine für seriellen Empfang
	if bit Empfang then
		clr Empfang
		Serielle Daten auswerten
	end if
	if bit SPI-Ereignis then
		clr SPI-Ereignis
		SPI-Ereignis auswerten
	end if
end loop
; * * * Hauptprogramm Ende * * *

; Interrupt Routinen

Serieller Interrupt:
	; Herkunft ermitteln
	if bit TI then	; Senden
		clr TI: clr Sendebusy: reti
	end if
	if bit RI then	; Empfangen
		clr RI: setb Empfang: reti
	end if
	push acc: a = SPSR	; SPI-Statusregister
	if bit acc.7 then: setb SPI-Ereignis: end if
	a = SPDR: pop acc	; SPIF Bit löschen
reti

Serielle Daten auswerten:
	a = SBUF
	; weitere Befehle
ret

Sende:	; Sendewert in a
	jb Sendebusy, hier	; auf Sendefreigabe warten
	SBUF = a: setb Sendebusy
ret

SPI-Ereignis auswerten:
	; Befehle . .
ret
