; Beispiel, 05.05.2024 14:03:07

#cpu = 80C31	; @12 MHz

#Bit Empfang, Sendebusy
#use LCALL

ajmp Initialisierung

EXTI0:	; externer Interrupt 0
ajmp Externer Interrupt 0

Timer 0:	; Timer 0 Interrupt
ajmp Timer 0 Interrupt

EXTI1:	; externer Interrupt 1
ajmp Externer Interrupt 1

Timer 1:	; Timer 1 Interrupt
ajmp Timer 1 Interrupt

SINT:	; serieller Interrupt
ajmp Serieller Interrupt

Initialisierung:

; Interrupts
setb EX0	; externen Interrupt 0 freigeben
; Auslöser: Low-Pegel an P3.2
setb ET0	; Timer 0 Interrupt freigeben
setb EX1	; externen Interrupt 1 freigeben
setb IT1	; Auslöser: negative Flanke an P3.3
setb PT1	; Priorität für Timer 1 Interrupt
setb ES	; seriellen Interrupt freigeben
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
