; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


ajmp Initialisierung

Timer 0:	; Timer 0 Interrupt
	ajmp Timer 0 Interrupt

Timer 1:	; Timer 1 Interrupt
	ajmp Timer 1 Interrupt

Timer 2:	; Timer 2 Interrupt
	ajmp Timer 2 Interrupt

ADCI:	; A/D-Wandler Interrupt
	ajmp AD-Wandler Interrupt

CTF:	; Compare Timer Interrupt
	ajmp Compare Timer Interrupt

Initialisierung:
; Timer 2 läuft als 16-Bit-Timer. Die Überlauffrequenz beträgt 30,51758 Hz, die Periodendauer 32,768 ms. Frequenzteiler = 12
mov T2CON, #1h
setb EXEN2	; T2EX-Eingang als externen Interrupt verwenden (negative Flanke setzt EXF2)
; A/D-Wandler: Einzelkonvertierung, Start per Software
mov ADCON1, #80h	; Analogeingang ist AIN 0, P7.0
; Watchdog: Watchdog Periode ist 32,768 ms.

; Interrupts
setb ET0	; Timer 0 Interrupt freigeben
setb ET1	; Timer 1 Interrupt
setb ET2	; Timer 2 Überlauf/externes Reload-Signal
setb EADC	; Analog/Digital-Wandler Interrupt
mov IEN2, #8h	; Compare-Timer Überlauf

end
; * * * Hauptprogramm Ende * * *

Timer 0 Interrupt:
	setb WDT: setb SWDT	; Watchdog rücksetzen
	; Befehle ...
reti

Timer 1 Interrupt:
	; Befehle ...
reti

Timer 2 Interrupt:
	setb WDT: setb SWDT	; Watchdog rücksetzen
	jbc TF2, Timer 2 Überlauf
	clr EXF2
	; Befehle für T2EX Trigger . .
reti
Timer 2 Überlauf:
	; Befehle . .
reti

AD-Wandler Interrupt:
	clr IADC
	mov a, ADDATH
	; Befehle . .
reti

Compare Timer Interrupt:
	setb WDT: setb SWDT	; Watchdog rücksetzen
	; Befehle ...
reti
