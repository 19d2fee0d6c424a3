; 05.05.2024 14:03:07

#cpu = 80C552	; @16 MHz

#Bit Empfang, Sendebusy

ajmp Initialisierung

X0:	; externer Interrupt 0
ajmp Externer Interrupt 0

Timer 0:	; Timer 0 Interrupt
ajmp Timer 0 Interrupt

X1:	; externer Interrupt 1
ajmp Externer Interrupt 1

Timer 1:	; Timer 1 Interrupt
ajmp Timer 1 Interrupt

S0:	; serieller Interrupt
ajmp Serieller Interrupt

S1:	; I²C Interrupt
ajmp I²C Interrupt

CT0:	; T2 Capture 0 Interrupt
ajmp T2 Capture 0 Interrupt

CT2:	; T2 Capture 2 Interrupt
ajmp T2 Capture 2 Interrupt

ADC:	; A/D-Wandler Interrupt
ajmp A/D-Wandler Interrupt

CM2:	; T2 Compare 2 Interrupt
ajmp T2 Compare 2 Interrupt

Timer 2:	; Timer 2 Interrupt
ajmp Timer 2 Interrupt

Initialisierung:

; Interrupts
setb EX0	; externen Interrupt 0 freigeben
; Auslöser: Low-Pegel an P3.2
setb PX0	; Priorität für externen Interrupt 0
setb ET0	; Timer 0 Interrupt freigeben
setb EX1	; externen Interrupt 1 freigeben
setb IT1	; Auslöser: negative Flanke an P3.3
setb ET1	; Timer 1 Interrupt freigeben
setb PS0	; Priorität für seriellen Interrupt
setb ES1	; I²C Interrupt freigeben
setb ECT0	; Timer 2 Capture 0 Interrupt freigeben
setb PCT2	; Priorität für Timer 2 Capture 2 Interrupt
setb EAD	; A/D-Wandler Interrupt freigeben
setb ECM2	; Timer 2 Compare 2 Interrupt freigeben
orl TM2CON, #C0h	; Timer 2 16-Bit Überlauf Interrupt und Timer 2 8-Bit Überlauf Interrupt freigeben
setb ET2
setb PT2	; Priorität für Timer 2 Interrupt
setb EA	; globale Interruptfreigabe

clr Sendebusy	; Sender frei
loop	; Routine für seriellen Empfang
	if bit Empfang then
		clr Empfang
		Serielle Daten auswerten
	end if
end loop
; * * * Hauptprogramm Ende * * *

Serielle Daten auswerten:
	mov a, S0BUF
	; weitere Befehle
ret

Sende:	; Sendewert in a
	jb Sendebusy, hier	; auf Sendefreigabe warten
	mov S0BUF, a
	setb Sendebusy
ret

Externer Interrupt 0:
	; Befehle ...
reti

Timer 0 Interrupt:
	orl PCON, #10h: mov T3, #80h	; Watchdog rücksetzen
	; Befehle ...
reti

Externer Interrupt 1:
	; Befehle ...
reti

Timer 1 Interrupt:
	; Befehle ...
reti

Serieller Interrupt:
	; Herkunft ermitteln
	if bit TI then	; Senden
		clr TI
		clr Sendebusy
	else	; Empfangen
		clr RI
		setb Empfang
	end if
reti

I²C Interrupt:
	clr SI
	; Befehle..
reti

T2 Capture 0 Interrupt:
	clr CTI0
	; Befehle ...
reti

T2 Capture 2 Interrupt:
	clr CTI2
	; Befehle ...
reti

A/D-Wandler Interrupt:
	anl ADCON, #EFh	; Interruptanforderung löschen
	; Befehle ...
reti

T2 Compare 2 Interrupt:
	clr CMI2
	; Befehle ...
reti

Timer 2 Interrupt:
	orl PCON, #10h: mov T3, #80h	; Watchdog rücksetzen
	jbc T2OV, T2 16-Bit Überlauf
	anl TM2CON, #EFh	; 8-Bit Überlaufbit löschen
	; 8-Bit Überlaufbefehle ...
reti
T2 16-Bit Überlauf:
	; Befehle ...
reti
