; 05.05.2024 14:03:07

#cpu = 89S53	; @24 MHz


ajmp Initialisierung

Timer 2:	; Timer 2 Interrupt
	ajmp Timer 2 Interrupt

Initialisierung:
; Timer 2:
; Timer 2 ist ein 16-Bit Aufwärtszähler. Die Überlauffrequenz beträgt 30,51758 Hz, die Periodendauer 32,768 ms.
mov T2CON, # 1h
mov TL2, # 10h
mov TH2, # 20h
setb TR2	; Timer 2 läuft.

; Interrupts
setb ET2	; Timer 2 Interrupt freigeben

end
; * * * Hauptprogramm Ende * * *

Timer 2 Interrupt:
	; Befehle . .
	clr TF2
reti
