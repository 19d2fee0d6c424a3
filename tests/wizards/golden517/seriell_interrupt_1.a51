; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz
#Bit Empfang 1, Sendebusy 1

ajmp Initialisierung

S1INT:	; serieller Interrupt 1
	ajmp Serieller Interrupt 1

Initialisierung:

; Interrupts
mov IEN2, #1h	; Serieller Port 1 Interrupt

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
