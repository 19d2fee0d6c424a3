; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz
#Bit Watchdog Reset, Empfang, Sendebusy
#use LCALL

ajmp Initialisierung

RI0TI0:	; serieller Interrupt
	ajmp Serieller Interrupt

Initialisierung:
clr Watchdog Reset
mov a, IP0
if bit acc.6 then
	mov IP0, #0
	setb Watchdog Reset
end if
; Serieller Port 0
mov SCON, # 50h	; Modus 1, asynchron, 8 Bit, Datenempfang freigeben
mov TMOD, # 20h	; Timer 1 Autoreloadmodus
mov TH1, # FEh	; Reloadwert für Baudrate 20833,33
setb TR1	; Timer 1 Start

; Interrupts
setb ES	; Serieller Port Interrupt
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
