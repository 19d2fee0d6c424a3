; 05.05.2024 14:03:07

#cpu = 80C320	; @25 MHz

#Bit Empfang 1, Sendebusy 1

ajmp Initialisierung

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


; Interrupts
setb ES1	; seriellen Interrupt 1 freigeben
setb EX2	; externen Interrupt 2 freigeben
setb PX3	; Priorität für externen Interrupt 3
setb EX4	; externen Interrupt 4 freigeben
setb EX5	; externen Interrupt 5 freigeben
setb EWDI	; Watchdog Interrupt freigeben
setb EPFI	; Power Fail Interrupt freigeben
setb EA	; globale Interruptfreigabe

clr Sendebusy 1	; Sender frei
loop	; Routine für seriellen Empfang 1
	if bit Empfang 1 then
		clr Empfang 1
		Serielle Daten 1 auswerten
	end if
end loop

Serielle Daten 1 auswerten:
	mov a, SBUF1
	; weitere Befehle
ret

Sende 1:	; Sendewert in a
	jb Sendebusy 1, hier	; auf Sendefreigabe warten
	mov SBUF1, a
	setb Sendebusy 1
ret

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
		setb Empfang 1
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
