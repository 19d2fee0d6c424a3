; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


ajmp Initialisierung

INT0:	; externer Interrupt 0
	ajmp Externer Interrupt 0

Timer 0:	; Timer 0 Interrupt
	ajmp Timer 0 Interrupt

INT1:	; externer Interrupt 1
	ajmp Externer Interrupt 1

Timer 1:	; Timer 1 Interrupt
	ajmp Timer 1 Interrupt

Timer 2:	; Timer 2 Interrupt
	ajmp Timer 2 Interrupt

ADCI:	; A/D-Wandler Interrupt
	ajmp AD-Wandler Interrupt

IEX2:	; externer Interrupt 2
	ajmp Externer Interrupt 2

IEX3:	; externer Interrupt 3
	ajmp Externer Interrupt 3

IEX4:	; externer Interrupt 4
	ajmp Externer Interrupt 4

IEX5:	; externer Interrupt 5
	ajmp Externer Interrupt 5

IEX6:	; externer Interrupt 6
	ajmp Externer Interrupt 6

ICMP:	; Compare-Register CM0 -CM7 Interrupt
	ajmp CMx Interrupt

CTF:	; Compare Timer Interrupt
	ajmp Compare Timer Interrupt

ICS:	; Match mit COMSET Interrupt
	ajmp COMSET Interrupt

Initialisierung:

; Interrupts
setb EX0	; Externer Interrupt 0, Low-Pegel an P3.2
setb ET0	; Timer 0 Interrupt freigeben, Priorität 1
setb IT1
setb EX1	; Externer Interrupt 1, negative Flanke an P3.3
setb ET1	; Timer 1 Interrupt, Priorität 3
setb ET2	; Timer 2 Überlauf/externes Reload-Signal
setb EADC	; Analog/Digital-Wandler Interrupt
setb I2FR
setb EX2	; Externer Interrupt 2, positive Flanke, Priorität 1
setb EX3	; Externer Interrupt 3, negative Flanke
setb EX4	; Externer Interrupt 4, Priorität 3
setb EX5	; Externer Interrupt 5
setb EX6	; Externer Interrupt 6
mov IEN2, #1Ch	; Gleichheit von CM0-7 mit T2 / Compare-Timer, Compare-Timer Überlauf, Priorität 3, Gleichheit des COMSET-Registers mit Timer 2
; Interruptprioritäten
orl IP0, #Ah
mov IP1, #8h
setb EAL	; Globale Interruptfreigabe

end
; * * * Hauptprogramm Ende * * *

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

Timer 2 Interrupt:
	; Befehle . .
reti

AD-Wandler Interrupt:
	clr IADC
	mov a, ADDATH
	; Befehle . .
reti

Externer Interrupt 2:
	; Befehle ...
reti

Externer Interrupt 3:
	; Befehle ...
reti

Externer Interrupt 4:
	; Befehle ...
reti

Externer Interrupt 5:
	; Befehle ...
reti

Externer Interrupt 6:
	; Befehle ...
reti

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
