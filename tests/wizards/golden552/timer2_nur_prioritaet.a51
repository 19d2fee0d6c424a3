; 05.05.2024 14:03:07

#cpu = 80C552	; @16 MHz


ajmp Initialisierung

Timer 2:	; Timer 2 Interrupt
ajmp Timer 2 Interrupt

Initialisierung:

; Interrupts
setb PT2	; Priorität für Timer 2 Interrupt
setb EA	; globale Interruptfreigabe

end
; * * * Hauptprogramm Ende * * *

Timer 2 Interrupt:
	jbc T2OV, T2 16-Bit Überlauf
	anl TM2CON, #EFh	; 8-Bit Überlaufbit löschen
	; 8-Bit Überlaufbefehle ...
reti
T2 16-Bit Überlauf:
	; Befehle ...
reti
