; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz
#Bit Empfang 1, Sendebusy 1

ajmp Initialisierung

INT0:	; externer Interrupt 0
	ajmp Externer Interrupt 0

Timer 0:	; Timer 0 Interrupt
	ajmp Timer 0 Interrupt

S1INT:	; serieller Interrupt 1
	ajmp Serieller Interrupt 1

ICR:	; Match mit COMCLR Interrupt
	ajmp COMCLR Interrupt

Initialisierung:

; Interrupts
setb IT0
setb EX0	; Externer Interrupt 0, negative Flanke an P3.2, Priorität 2
setb ET0	; Timer 0 Interrupt freigeben
mov IEN2, #21h	; Serieller Port 1 Interrupt, Priorität 2, Gleichheit des COMCLR-Registers mit Timer 2
; Interruptprioritäten
mov IP1, #1h
setb EAL	; Globale Interruptfreigabe

clr Sendebusy 1	; Sender frei
loop	; Routine für seriellen Empfang 1
	if bit Empfang 1 then
		clr Empfang 1
		Serielle Daten 1 auswerten
	end if
end loop

Serielle Daten 1 auswerten:
	mov a, S1BUF
	; weitere Befehle
ret

Sende 1:	; Sendewert in a
	jb Sendebusy 1, hier	; auf Sendefreigabe warten
	mov S1BUF, a
	setb Sendebusy 1
ret

Externer Interrupt 0:
	; Befehle ...
reti

Timer 0 Interrupt:
	; Befehle ...
reti

Serieller Interrupt 1:
	; Herkunft ermitteln
	mov a, S1CON
	if bit acc.1 then	; Senden
		anl S1CON, #0FDh
		clr Sendebusy 1
	else	; Empfangen
		anl S1CON, #0FEh
		setb Empfang 1
	end if
reti

COMCLR Interrupt:
	; Befehle ...
reti
