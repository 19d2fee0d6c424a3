; 05.05.2024 14:03:07

#cpu = 89S53	; @24 MHz


ajmp Initialisierung

Timer 2:	; Timer 2 Interrupt
	ajmp Timer 2 Interrupt

Initialisierung:
; Timer 2:
; Zähler 2 ist ein 16-Bit Aufwärtszähler. Eine negative Flanke am Eingang T2EX bewirkt, dass der Zählerstand in die RCAP2-Register geschrieben wird. Das Taktsignal stammt vom Eingang T2.
mov T2CON, # Bh
setb TR2	; Timer 2 läuft.

; Interrupts
setb ET2	; Timer 2 Interrupt freigeben

end
; * * * Hauptprogramm Ende * * *

Timer 2 Interrupt:
	jbc TF2, Timer 2 Überlauf
	jbc EXF2, T2EX Trigger
reti
Timer 2 Überlauf:
	; Befehle . .
reti
T2EX Trigger:
	; Befehle . .
reti
