; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz
#Bit Empfang, Sendebusy

ajmp Initialisierung

EXTI0:	; externer Interrupt 0
	ajmp Externer Interrupt 0

Timer 0:	; Timer 0 Interrupt
	ajmp Timer 0 Interrupt

EXTI1:	; externer Interrupt 1
	ajmp Externer Interrupt 1

Timer 1:	; Timer 1 Interrupt
	ajmp Timer 1 Interrupt

RI0TI0:	; serieller Interrupt
	ajmp Serieller Interrupt

Timer 2:	; Timer 2 Interrupt
	ajmp Timer 2 Interrupt

ADCI:	; A/D-Wandler Interrupt
	ajmp AD-Wandler Interrupt

EXTI2:	; externer Interrupt 2
	ajmp Externer Interrupt 2

EXTI3:	; externer Interrupt 3
	ajmp Externer Interrupt 3

EXTI4:	; externer Interrupt 4
	ajmp Externer Interrupt 4

EXTI5:	; externer Interrupt 5
	ajmp Externer Interrupt 5

EXTI6:	; externer Interrupt 6
	ajmp Externer Interrupt 6

Initialisierung:

; Interrupts
setb IT0
setb EX0	; Externer Interrupt 0, negative Flanke an P3.2, Priorität 1
setb ET0	; Timer 0 Interrupt freigeben, Priorität 2
setb EX1	; Externer Interrupt 1, Low-Pegel an P3.3, Priorität 3
setb ET1	; Timer 1 Interrupt
setb ES	; Serieller Port Interrupt, Priorität 1
setb ET2	; Timer 2 Überlauf/externes Reload-Signal, Priorität 2
setb EADC	; Analog/Digital-Wandler Interrupt, Priorität 1
setb I2FR
setb EX2	; Externer Interrupt 2, positive Flanke, Priorität 2
setb EX3	; Externer Interrupt 3, negative Flanke, Priorität 3
setb EX4	; Externer Interrupt 4, positive Flanke
setb EX5	; Externer Interrupt 5, positive Flanke, Priorität 1
setb EX6	; Externer Interrupt 6, positive Flanke, Priorität 2
; Interruptprioritäten
orl IP0, #15h
mov IP1, #26h
setb EAL	; Globale Interruptfreigabe

clr Sendebusy	; Sender frei
loop	; Routine für seriellen Empfang
	if bit Empfang then
		clr Empfang
		Serielle Daten auswerten
	end if
end loop
; * * * Hauptprogramm Ende * * *

Serielle Daten auswerten:
	mov a, SBUF
	; weitere Befehle
ret

Sende:	; Sendewert in a
	jb Sendebusy, hier	; auf Sendefreigabe warten
	mov SBUF, a
	setb Sendebusy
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
