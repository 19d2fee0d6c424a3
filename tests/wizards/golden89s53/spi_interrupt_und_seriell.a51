; 05.05.2024 14:03:07

#cpu = 89S53	; @24 MHz

#Bit Empfang, Sendebusy, SPI-Ereignis

ajmp Initialisierung

SINT:	; serieller Interrupt
	ajmp Serieller Interrupt

Initialisierung:

; Serieller Port
mov SCON, # 50h	; Modus 1, asynchron, 10 Bit, Baudrate Timer 1/2 Überlauf, Datenempfang freigeben
mov TMOD, # 20h	; Timer 1 Autoreloadmodus
mov TH1, # FDh	; Reloadwert für Baudrate 20833,33
setb TR1	; Timer 1 Start

mov SPCR, # C4h	; Serielle Peripherie Schnittstelle (SPI) verwenden, SPI-Interrupt freigeben (benutzt den seriellen Interrupt), CPOL = 0, CPHA = 1

; Interrupts
setb ES	; seriellen Interrupt freigeben

clr Sendebusy	; Sender frei
loop	; Routine für seriellen Empfang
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

Serielle Daten auswerten:
	mov a, SBUF
	; weitere Befehle
ret

Sende:	; Sendewert in a
	jb Sendebusy, hier	; auf Sendefreigabe warten
	mov SBUF, a
	setb Sendebusy
ret

SPI-Ereignis auswerten:
	; Befehle . .
ret

Serieller Interrupt:
	; Herkunft ermitteln
	if bit TI then	; Senden
		clr TI
		clr Sendebusy
	end if
	if bit RI then	; Empfangen
		clr RI
		setb Empfang
	end if
	push acc
	mov a, SPSR	; SPI-Statusregister
	if bit acc.7 then	; SPI-Ereignis
		setb SPI-Ereignis
	end if
	mov a, SPDR	; SPIF Bit löschen
	pop acc
reti
