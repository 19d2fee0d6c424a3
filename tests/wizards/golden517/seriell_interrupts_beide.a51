; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz
#Bit Watchdog Reset, Empfang 0, Empfang 1, Sendebusy 0, Sendebusy 1

ajmp Initialisierung

S0INT:	; serieller Interrupt 0
	ajmp Serieller Interrupt 0

S1INT:	; serieller Interrupt 1
	ajmp Serieller Interrupt 1

Initialisierung:
clr Watchdog Reset
mov a, IP0
if bit acc.6 then
	mov IP0, #0
	setb Watchdog Reset
end if
; Serieller Port 0
mov S0CON, # 50h	; Modus 1, asynchron, 8 Bit, Datenempfang freigeben
mov TMOD, # 20h	; Timer 1 Autoreloadmodus
mov TH1, # FDh	; Reloadwert für Baudrate 20833,33
setb TR1	; Timer 1 Start
; Serieller Port 1, Modus A, 9-Bit
mov S1CON, #10h	;  Datenempfang freigeben 
mov S1RELL, #D9h	; 19230 Baud
mov S1RELH, #3h

; Interrupts
setb ES0	; Serieller Port 0 Interrupt
mov IEN2, #1h	; Serieller Port 1 Interrupt
setb EAL	; Globale Interruptfreigabe

clr Sendebusy 0	; Sender frei
clr Sendebusy 1	; Sender frei
loop	; Routine für seriellen Empfang
	if bit Empfang 0 then
		clr Empfang 0
		Serielle Daten 0 auswerten
	end if
	if bit Empfang 1 then
		clr Empfang 1
		Serielle Daten 1 auswerten
	end if
end loop

Serielle Daten 0 auswerten:
	mov a, S0BUF
	; weitere Befehle
ret

Sende 0:	; Sendewert in a
	jb Sendebusy 0, hier	; auf Sendefreigabe warten
	mov S0BUF, a
	setb Sendebusy 0
ret

Serielle Daten 1 auswerten:
	mov a, S1BUF
	; weitere Befehle
ret

Sende 1:	; Sendewert in a
	jb Sendebusy 1, hier	; auf Sendefreigabe warten
	mov S1BUF, a
	setb Sendebusy 1
ret

Serieller Interrupt 0:
	; Herkunft ermitteln
	if bit TI0 then	; Senden
		clr TI0
		clr Sendebusy 0
	else	; Empfangen
		clr RI0
		setb Empfang 0
	end if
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
