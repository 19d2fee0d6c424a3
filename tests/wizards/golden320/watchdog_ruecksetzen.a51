; 05.05.2024 14:03:07

#cpu = 80C320	; @25 MHz


ajmp Initialisierung

TF0:	; Timer 0 Interrupt
	ajmp Timer 0 Interrupt

TF2:	; Timer 2 Interrupt
	ajmp Timer 2 Interrupt

Initialisierung:
orl CKCON, # C0h	;Zeit bis zum Watchdog Reset: 2684,375 ms

; Timer 2:
; Timer 2 ist ein 16-Bit Aufwärtszähler mit automatischer Nachladung aus den Reload-Registern bei Überlauf. Die Überlauffrequenz beträgt 31,78914 Hz, die Periodendauer 31,45728 ms.
setb TR2	; Timer 2 läuft.

; Interrupts
setb ET0	; Timer 0 Interrupt freigeben
setb ET2	; Timer 2 Interrupt freigeben

end
; * * * Hauptprogramm Ende * * *

Watchdog rücksetzen:
	mov TA, # AAh
	mov TA, # 55h
	setb RWT
ret

Timer 0 Interrupt:
	Watchdog rücksetzen
	; Befehle ...
reti

Timer 2 Interrupt:
	Watchdog rücksetzen
	; Befehle . .
	clr TF2
reti
