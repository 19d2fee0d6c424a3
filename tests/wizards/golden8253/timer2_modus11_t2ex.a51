; 05.05.2024 14:03:07

#cpu = 89S8253	; @11,0592 MHz


ajmp Initialisierung
; Interruptvektoren

Timer 2:	; Timer 2 Interrupt
	ajmp Timer 2 Interrupt

Initialisierung:
; Timer 2:
; Timer 2 wird als Baudratengenerator für Senden + Empfang verwendet. Die Baudrate beträgt 9600 Baud.
T2CON = #38h	; T2EX-Eingang als externen Interrupt verwenden (negative Flanke setzt EXF2)
RCAP2L = #DCh
RCAP2H = #FFh
setb TR2	; Timer 2 läuft.

; Interrupts
setb ET2	; Timer 2 Interrupt freigeben, Priorität 0

end
; * * * Hauptprogramm Ende * * *

; Interrupt Routinen

Timer 2 Interrupt:
	; Befehle . .
	clr EXF2
reti
