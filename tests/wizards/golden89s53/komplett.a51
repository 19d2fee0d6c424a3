; Alles, 05.05.2024 14:03:07

#cpu = 89S8252	; @11,0592 MHz

#Bit Empfang, Sendebusy, SPI-Ereignis

ajmp Initialisierung

EXTI0:	; externer Interrupt 0
	ajmp Externer Interrupt 0

Timer 0:	; Timer 0 Interrupt
	ajmp Timer 0 Interrupt

EXTI1:	; externer Interrupt 1
	ajmp Externer Interrupt 1

SINT:	; serieller Interrupt
	ajmp Serieller Interrupt

Timer 2:	; Timer 2 Interrupt
	ajmp Timer 2 Interrupt

Initialisierung:

; Watchdog
mov WMCON, # 41h	; Watchdog Timer starten, Watchdog Timeout 64 ms

; Serieller Port
mov SCON, # 50h	; Modus 1, asynchron, 10 Bit, Baudrate Timer 1/2 Überlauf, Datenempfang freigeben
mov TMOD, # 20h	; Timer 1 Autoreloadmodus
mov TH1, # FDh	; Reloadwert für Baudrate 9600
setb TR1	; Timer 1 Start

mov SPCR, # D5h	; Serielle Peripherie Schnittstelle (SPI) verwenden, SPI-Interrupt freigeben (benutzt den seriellen Interrupt), Master-Modus bei 691200 Baud, CPOL = 0, CPHA = 1
orl TMOD, # 01h	; Timer 0 als 16-Bit Timer. 
; Die Überlauffrequenz des Timer 0 beträgt 14,0625 Hz, die Periodendauer 71,11111 ms.
setb TR0	; Timer 0 läuft.
; Timer 2:
; Timer 2 ist ein 16-Bit Aufwärtszähler mit automatischer Nachladung aus den Reload-Registern bei Überlauf oder bei negativer Flanke am Eingang T2EX. Die Überlauffrequenz beträgt 14,0625 Hz, die Periodendauer 71,11111 ms.
mov T2CON, # 8h
setb TR2	; Timer 2 läuft.

; Interrupts
setb EX0	; externen Interrupt 0 freigeben
setb IT0	; Auslöser: negative Flanke an P3.2
setb ET0	; Timer 0 Interrupt freigeben
setb EX1	; externen Interrupt 1 freigeben
; Auslöser: Low-Pegel an P3.3
setb ES	; seriellen Interrupt freigeben
setb ET2	; Timer 2 Interrupt freigeben
setb PT2	; Priorität für Timer 2 Interrupt
setb EA	; globale Interruptfreigabe
orl WMCON, # 8h	; Internes EEPROM zum Lesen verwenden.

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

Externer Interrupt 0:
	; Befehle ...
reti

Timer 0 Interrupt:
	orl WMCON, #2	; Watchdogtimer rücksetzen
	; Befehle . .
reti

Externer Interrupt 1:
	; Befehle ...
reti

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

Timer 2 Interrupt:
	jbc TF2, Timer 2 Überlauf
	jbc EXF2, T2EX Trigger
reti
Timer 2 Überlauf:
	; Befehle . .
reti
T2EX Trigger:
	; Befehle . .
reti
