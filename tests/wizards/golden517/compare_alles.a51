; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


ajmp Initialisierung

ICMP:	; Compare-Register CM0 -CM7 Interrupt
	ajmp CMx Interrupt

CTF:	; Compare Timer Interrupt
	ajmp Compare Timer Interrupt

ICS:	; Match mit COMSET Interrupt
	ajmp COMSET Interrupt

ICR:	; Match mit COMCLR Interrupt
	ajmp COMCLR Interrupt

Initialisierung:
; Compare Timer läuft. Die Überlauffrequenz beträgt 1250 Hz, die Periodendauer 0,8 ms.
orl CTCON, #3	; Vorteiler = 16
mov CTRELH, #FBh
mov CTRELL, #50h
mov CRCL, #10h
; CRC-Register: Compare-Modus 0, CC3-Register: Capture bei positiver Flanke an CC3/P1.3
mov CCEN, #42h
; CC4-Modus: Compare, Modus 1, Ausgang ist CC4; Timer 2 Compare-Modus 2: Interrupterzeugung  (ICR, ICS) und Signale an P5.0 bis P5.1
mov CC4EN, #9Dh
mov CMEN, #1h
mov CMH0, #FFh

; Interrupts
mov IEN2, #3Ch	; Gleichheit von CM0-7 mit T2 / Compare-Timer, Compare-Timer Überlauf, Gleichheit des COMSET-Registers mit Timer 2, Gleichheit des COMCLR-Registers mit Timer 2
setb EAL	; Globale Interruptfreigabe

end
; * * * Hauptprogramm Ende * * *

CMx Interrupt:
	mov a, IRCON1	; Herkunft ermitteln
	if bit acc.0 then	; ICMP0
		; Befehle . .
	elseif bit acc.1 then	; ICMP1
		; Befehle . . etc.
	end if
reti

Compare Timer Interrupt:
	; Befehle ...
reti

COMSET Interrupt:
	; Befehle ...
reti

COMCLR Interrupt:
	; Befehle ...
reti
