; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


ajmp Initialisierung

Timer 2:	; Timer 2 Interrupt
	ajmp Timer 2 Interrupt

Initialisierung:
; Timer 2 läuft als 16-Bit-Timer. Die Überlauffrequenz beträgt 20,34505 Hz, die Periodendauer 49,152 ms. Frequenzteiler = 12
mov T2CON, #1h

; Interrupts
setb ET2	; Timer 2 Überlauf/externes Reload-Signal

end
; * * * Hauptprogramm Ende * * *

Timer 2 Interrupt:
	; Befehle . .
	clr TF2
reti
