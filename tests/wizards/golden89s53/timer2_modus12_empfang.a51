; 05.05.2024 14:03:07

#cpu = 89S53	; @24 MHz


ajmp Initialisierung

Timer 2:	; Timer 2 Interrupt
	ajmp Timer 2 Interrupt

Initialisierung:
; Timer 2:
; Timer 2 wird als Baudratengenerator für Empfang verwendet. Die Baudrate hängt von der Eingangsfrequenz an T2 ab.
mov T2CON, # 22h
setb TR2	; Timer 2 läuft.

; Interrupts
setb ET2	; Timer 2 Interrupt freigeben

end
; * * * Hauptprogramm Ende * * *

Timer 2 Interrupt:
	; Befehle . .
reti
