; 05.05.2024 14:03:07

#cpu = 89LP4052	; @20 MHz


ajmp Initialisierung
; Interruptvektoren

Comparator:	; Analog Comparator Interrupt
	ajmp Comparator Interrupt

Initialisierung:

; Interrupts
setb EC	; Analog Comparator Interrupt freigeben, Priorität 3
IP = #40h: IPH = #40h

setb EA	; globale Interruptfreigabe

end
; * * * Hauptprogramm Ende * * *

; Interrupt Routinen

Comparator Interrupt:
	anl ACSR, #EFh	; CF Bit löschen
	; Befehle . .
reti
