; 05.05.2024 14:03:07

#cpu = 80C320	; @25 MHz

#Bit Empfang 0, Sendebusy 0, Framing Error 0, Empfang 1, Sendebusy 1, Framing Error 1
#use LCALL

ajmp Initialisierung

INT0:	; externer Interrupt 0
	ajmp Externer Interrupt 0

TF0:	; Timer 0 Interrupt
	ajmp Timer 0 Interrupt

INT1:	; externer Interrupt 1
	ajmp Externer Interrupt 1

TF1:	; Timer 1 Interrupt
	ajmp Timer 1 Interrupt

S0INT:	; serieller Interrupt 0
	ajmp Serieller Interrupt 0

TF2:	; Timer 2 Interrupt
	ajmp Timer 2 Interrupt

PFI:	; Power Fail Interrupt
	ajmp Power Fail Interrupt

S1INT:	; serieller Interrupt 1
	ajmp Serieller Interrupt 1

INT2:	; externer Interrupt 2
	ajmp Externer Interrupt 2

INT3:	; externer Interrupt 3
	ajmp Externer Interrupt 3

INT4:	; externer Interrupt 4
	ajmp Externer Interrupt 4

INT5:	; externer Interrupt 5
	ajmp Externer Interrupt 5

WDTI:	; Watchdog Interrupt
	ajmp Watchdog Interrupt

Initialisierung:

; Serieller Port 0
mov SCON0, # 50h	; Modus 1, asynchron, 10 Bit, Baudrate Timer 1/2 Überlauf, Datenempfang freigeben
mov TMOD, # 20h	; Timer 1 Autoreloadmodus
mov TH1, # FDh	; Reloadwert für Baudrate 21701,39
setb TR1	; Timer 1 Start
orl PCON, # 40h	; Framing Error erkennen


; Interrupts
setb EX0	; externen Interrupt 0 freigeben
setb IT0	; Auslöser: negative Flanke an P3.2
setb ET0	; Timer 0 Interrupt freigeben
setb EX1	; externen Interrupt 1 freigeben
; Auslöser: Low-Pegel an P3.3
setb PT1	; Priorität für Timer 1 Interrupt
setb ES0	; seriellen Interrupt 0 freigeben
setb ET2	; Timer 2 Interrupt freigeben
setb ES1	; seriellen Interrupt 1 freigeben
setb EX2	; externen Interrupt 2 freigeben
setb EX3	; externen Interrupt 3 freigeben
setb EX4	; externen Interrupt 4 freigeben
setb EX5	; externen Interrupt 5 freigeben
setb EWDI	; Watchdog Interrupt freigeben
setb EPFI	; Power Fail Interrupt freigeben
setb EA	; globale Interruptfreigabe

clr Sendebusy 0	; Sender frei
clr Sendebusy 1	; Sender frei
loop	; Routine für seriellen Empfang
	if bit Empfang 0 then
		clr Empfang 0
		Serielle Daten 0 auswerten
	end if
	if bit Framing Error 0 then
		; Fehlerbehandlung einfügen
	end if
	if bit Empfang 1 then
		clr Empfang 1
		Serielle Daten 1 auswerten
	end if
	if bit Framing Error 1 then
		; Fehlerbehandlung einfügen
	end if
end loop

Serielle Daten 0 auswerten:
	mov a, SBUF0
	; weitere Befehle
ret

Sende 0:	; Sendewert in a
	jb Sendebusy 0, hier	; auf Sendefreigabe warten
	mov SBUF0, a
	setb Sendebusy 0
ret

Serielle Daten 1 auswerten:
	mov a, SBUF1
	; weitere Befehle
ret

Sende 1:	; Sendewert in a
	jb Sendebusy 1, hier	; auf Sendefreigabe warten
	mov SBUF1, a
	setb Sendebusy 1
ret

Externer Interrupt 0:
	; Befehle ...
reti

Timer 0 Interrupt:
	; Befehle ...
reti

Externer Interrupt 1:
	; Befehle ...
reti

Timer 1 Interrupt:
	; Befehle ...
reti

Serieller Interrupt 0:
	; Herkunft ermitteln
	if bit TI_0 then	; Senden
		clr TI_0
		clr Sendebusy 0
	else	; Empfangen
		clr RI_0
		mov c, SM0/FE_0	; Framing Error erkennen
		mov Framing Error 0, c
		cpl c
		mov Empfang 0, c
		clr SM0/FE_0
	end if
reti

Timer 2 Interrupt:
	; Befehle . .
reti

Power Fail Interrupt:
	; Befehle ...
	clr PFI
reti

Serieller Interrupt 1:
	; Herkunft ermitteln
	if bit TI_1 then	; Senden
		clr TI_1
		clr Sendebusy 1
	else	; Empfangen
		clr RI_1
		mov c, SM0/FE_1	; Framing Error erkennen
		mov Framing Error 1, c
		cpl c
		mov Empfang 1, c
		clr SM0/FE_1
	end if
reti

Externer Interrupt 2:
	; Befehle ...
	anl EXIF, #0EFh	; IE2 löschen
reti

Externer Interrupt 3:
	; Befehle ...
	anl EXIF, #0DFh	; IE3 löschen
reti

Externer Interrupt 4:
	; Befehle ...
	anl EXIF, #0BFh	; IE4 löschen
reti

Externer Interrupt 5:
	; Befehle ...
	anl EXIF, #07Fh	; IE5 löschen
reti

Watchdog Interrupt:
	; Befehle ...
	clr WDIF
reti
