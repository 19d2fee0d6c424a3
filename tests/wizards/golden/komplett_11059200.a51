; Terminal, 05.05.2024 14:03:07

#cpu = 80C31	; @11,0592 MHz

#Bit Empfang, Sendebusy

ajmp Initialisierung

Timer 0:	; Timer 0 Interrupt
ajmp Timer 0 Interrupt

SINT:	; serieller Interrupt
ajmp Serieller Interrupt

Initialisierung:

; Serieller Port
mov SCON, # 50h	; Modus 1, asynchron, 8 Bit, Baudrate Timer 1 Überlauf, Datenempfang freigeben
mov TMOD, # 20h	; Timer 1 Autoreloadmodus
mov TH1, # FDh	; Reloadwert für Baudrate 9600
setb TR1	; Timer 1 Start
orl TMOD, # 02h	; Timer 0 im 8-Bit Autoreload-Modus. 
; Die Überlauffrequenz des Timer 0 beträgt 10017,39 Hz, die Periodendauer 0,09982639 ms.
mov TL0, # A4h
mov TH0, # A4h	; Reloadwert
setb TR0	; Timer 0 läuft.

; Interrupts
setb ET0	; Timer 0 Interrupt freigeben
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

Timer 0 Interrupt:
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
