; 05.05.2024 14:03:07

#cpu = 80C552	; @16 MHz


ajmp Initialisierung

ADC:	; A/D-Wandler Interrupt
ajmp A/D-Wandler Interrupt

Initialisierung:
; A/D-Wandler
mov ADCON, #2Fh	; Startbefehl durch die Software und/oder positive Flanke am Pin STADC, A/D-Wandler sofort starten, Eingang für A/D-Wandler =  ADC7 (P5.7) 

; Interrupts
setb EAD	; A/D-Wandler Interrupt freigeben

end
; * * * Hauptprogramm Ende * * *

A/D-Wandler Interrupt:
	anl ADCON, #EFh	; Interruptanforderung löschen
	; Befehle ...
reti
