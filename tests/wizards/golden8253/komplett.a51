; Alles, 05.05.2024 14:03:07

#cpu = 89S8253	; @24 MHz

#Bit Empfang, Sendebusy, SPI-Ereignis
#use LCALL
#Bit 20 Hz, 4 Hz
#Byte 20 kHz Teiler, 20 Hz Teiler, 4 Hz Teiler

ajmp Initialisierung
; Interruptvektoren

EXTI0:	; Externer Interrupt 0, Low-Pegel an P3.2
	ajmp Externer Interrupt 0

Timer 0:	; Timer 0 Interrupt
	ajmp Timer 0 Interrupt

EXTI1:	; Externer Interrupt 1, negative Flanke an P3.3
	ajmp Externer Interrupt 1

Timer 1:	; Timer 1 Interrupt
	ajmp Timer 1 Interrupt

SINT:	; Serieller Interrupt
	ajmp Serieller Interrupt

Timer 2:	; Timer 2 Interrupt
	ajmp Timer 2 Interrupt

Initialisierung:
a = PCON: if bit acc.4 then	; bei Power On Reset
	anl PCON, #EFh	; POF-Bit löschen
	clr a: r0 = #01h	; Variablenbereich löschen
	loop: @r0 = a: inc r0: until r0 = #0h
end if
20 kHz Teiler = #20: 20 Hz Teiler = #50: 4 Hz Teiler = #250

; Serieller Port
SCON = #50h	; Modus 1, asynchron, 10 Bit, Baudrate Timer 1/2 Überlauf, Datenempfang freigeben
RCAP2L = #D9h	; Reloadwerte für
RCAP2H = #FFh	; 19230,77 Baud
T2CON = #34h	; Timer 2 als Baudratengenerator, Timer 2 Run
SADDR = #42h

SPCR = #54h	; Serielle Peripherie Schnittstelle (SPI) verwenden, Master-Modus bei 6000000 Baud, CPOL = 0, CPHA = 1
orl TMOD, #2	; Timer 0 im 8-Bit Autoreload-Modus. 
; Die Überlauffrequenz des Timer 0 beträgt 20000 Hz, die Periodendauer 0,05 ms.
TL0 = #9Ch
TH0 = #9Ch	; Reloadwert
setb TR0	; Timer 0 läuft.
orl TMOD, #10h	; Timer 1 als 16-Bit Timer. 
; Die Überlauffrequenz des Timer 1 beträgt 30,51758 Hz, die Periodendauer 32,768 ms.
TH1 = #FDh
setb TR1	; Timer 1 läuft.

; Interrupts
setb EX0	; externen Interrupt 0 freigeben, Priorität 1
	; Auslöser: Low-Pegel an P3.2
setb ET0	; Timer 0 Interrupt freigeben, Priorität 0
setb EX1	; externen Interrupt 1 freigeben, Priorität 0
setb IT1	; Auslöser: negative Flanke an P3.3
setb ET1	; Timer 1 Interrupt freigeben, Priorität 0
setb ES	; seriellen Interrupt freigeben, Priorität 0
orl SPCR, #80h	; SPI Interrupt freigeben, Priorität 0
setb ET2	; Timer 2 Interrupt freigeben, Priorität 2
IP = #1h: IPH = #20h

; Watchdog
WDTCON = #43h
	; Time Out Periode: 32 ms = 64000 Takte
	; Watchdog ist im Idle-Modus eingeschaltet.
	; Resetausgabe am Reset-Pin bei Watchdog Reset
	; Watchdog ist im Software-Modus.
	; Watchdog ist gestartet.
setb EA	; globale Interruptfreigabe

clr Sendebusy	; Sender frei
; * * * Hauptprogramm Start * * *
loop
	clr EA: WDTRST = #1Eh: WDTRST = #E1h: setb EA	; Watchdog Feed
	if bit 20 Hz then
		clr 20 Hz
		; Befehle . .
	end if
	if bit 4 Hz then
		clr 4 Hz
		; Befehle . .
	end if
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
Externer Interrupt 0:
	; Befehle ...
reti
Timer 0 Interrupt:	; f = 20 kHz
	djnz 20 kHz Teiler, T0 Return
		20 kHz Teiler = #20
	djnz 20 Hz Teiler, 20 Hz Ende
		20 Hz Teiler = #50: setb 20 Hz
	20 Hz Ende:
	djnz 4 Hz Teiler, T0 Return
		4 Hz Teiler = #250: setb 4 Hz
T0 Return:
reti

Externer Interrupt 1:
	; Befehle ...
reti

Timer 1 Interrupt:
	; Befehle . .
reti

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

Timer 2 Interrupt:
	; Befehle . .
reti
