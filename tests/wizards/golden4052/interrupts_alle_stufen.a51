; 05.05.2024 14:03:07

#cpu = 89LP4052	; @20 MHz


ajmp Initialisierung
; Interruptvektoren

EXTI0:	; Externer Interrupt 0, negative Flanke an P3.2
	ajmp Externer Interrupt 0

Timer 0:	; Timer 0 Interrupt
	ajmp Timer 0 Interrupt

EXTI1:	; Externer Interrupt 1, Low-Pegel an P3.3
	ajmp Externer Interrupt 1

Timer 1:	; Timer 1 Interrupt
	ajmp Timer 1 Interrupt

Comparator:	; Analog Comparator Interrupt
	ajmp Comparator Interrupt

Initialisierung:

; Interrupts
setb EX0	; externen Interrupt 0 freigeben, Priorität 2
setb IT0	; Auslöser: negative Flanke an P3.2
setb ET0	; Timer 0 Interrupt freigeben, Priorität 1
setb EX1	; externen Interrupt 1 freigeben, Priorität 0
	; Auslöser: Low-Pegel an P3.3
setb ET1	; Timer 1 Interrupt freigeben, Priorität 1
setb EC	; Analog Comparator Interrupt freigeben, Priorität 0
IP = #Ah: IPH = #1h

setb EA	; globale Interruptfreigabe

end
; * * * Hauptprogramm Ende * * *

; Interrupt Routinen
Externer Interrupt 0:
	; Befehle ...
reti

Timer 0 Interrupt:
	; Befehle . .
reti

Externer Interrupt 1:
	; Befehle ...
reti

Timer 1 Interrupt:
	; Befehle . .
reti

Comparator Interrupt:
	anl ACSR, #EFh	; CF Bit löschen
	; Befehle . .
reti
