; Alles, 05.05.2024 14:03:07

#cpu = 80C32	; @12 MHz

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

Timer 2:	; Timer 2 Interrupt
ajmp Timer 2 Interrupt

Initialisierung:
orl PSW, #8h	; Registerbank 1

; Serieller Port
mov SCON, #50h	; Modus 1, asynchron, 10 Bit, Baudrate Timer 1/2 Überlauf, Datenempfang freigeben

; Baudrate für Empfang mit Timer 2 erzeugen:
mov RCAP2L, #D9h	; Reloadwerte für
mov RCAP2H, #FFh	; 9615,385 Baud
mov T2CON, #24h	; Timer 2 als Baudratengenerator für Empfang, Timer 2 Run

; Baudrate für Senden mit Timer 1 erzeugen:
mov TMOD, #20h	; Timer 1 Autoreloadmodus
mov TH1, #E6h	; Reloadwert für Baudrate 1201,923
setb TR1	; Timer 1 Start
orl TMOD, #02h	; Timer 0 im 8-Bit Autoreload-Modus. 
; Die Überlauffrequenz des Timer 0 beträgt 10000 Hz, die Periodendauer 0,1 ms.
mov TH0, #9Ch	; Reloadwert
setb TR0	; Timer 0 läuft.
orl T2CON, # 8	; T2EX-Eingang als externen Interrupt verwenden (negative Flanke setzt EXF2)

; Interrupts
setb EX0	; externen Interrupt 0 freigeben
setb IT0	; Auslöser: negative Flanke an P3.2
setb ET0	; Timer 0 Interrupt freigeben
setb EX1	; externen Interrupt 1 freigeben
; Auslöser: Low-Pegel an P3.3
setb PT1	; Priorität für Timer 1 Interrupt
setb ES	; seriellen Interrupt freigeben
setb ET2	; Timer 2 Interrupt freigeben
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
	clr EXF2
reti
