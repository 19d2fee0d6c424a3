; 05.05.2024 14:03:07

#cpu = 80C320	; @25 MHz


ajmp Initialisierung

TF2:	; Timer 2 Interrupt
	ajmp Timer 2 Interrupt

Initialisierung:

; Timer 2:
; Timer 2 ist ein 16-Bit Aufwärtszähler mit automatischer Nachladung aus den Reload-Registern bei Überlauf oder bei negativer Flanke am Eingang T2EX. Die Überlauffrequenz beträgt 31,78914 Hz, die Periodendauer 31,45728 ms.
mov T2CON, # 8h
setb TR2	; Timer 2 läuft.

; Interrupts
setb ET2	; Timer 2 Interrupt freigeben

end
; * * * Hauptprogramm Ende * * *

Timer 2 Interrupt:
	jbc TF2, Timer 2 Überlauf
	jbc EXF2, Timer 2 T2EX Trigger
reti
Timer 2 Überlauf:
	; Befehle . .
reti
Timer 2 T2EX Trigger:
	; Befehle . .
reti
