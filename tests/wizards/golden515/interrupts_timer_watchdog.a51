; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


ajmp Initialisierung

Timer 0:	; Timer 0 Interrupt
	ajmp Timer 0 Interrupt

Timer 1:	; Timer 1 Interrupt
	ajmp Timer 1 Interrupt

Timer 2:	; Timer 2 Interrupt
	ajmp Timer 2 Interrupt

Initialisierung:
; Timer 2 läuft als 16-Bit-Timer im extern getriggerten Reloadmodus (T2EX). Die Überlauffrequenz und die Periodendauer hängen von den externen Signalen an T2EX und vom Reloadwert ab. Frequenzteiler = 12
mov T2CON, #19h
; Watchdog: Watchdog Periode ist 49,152 ms.
setb SWDT	; Watchdog Timer starten

; Interrupts
setb ET0	; Timer 0 Interrupt freigeben
setb ET1	; Timer 1 Interrupt
setb ET2	; Timer 2 Überlauf/externes Reload-Signal

end
; * * * Hauptprogramm Ende * * *

Timer 0 Interrupt:
	setb WDT: setb SWDT	; Watchdog rücksetzen
	; Befehle ...
reti

Timer 1 Interrupt:
	setb WDT: setb SWDT	; Watchdog rücksetzen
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
