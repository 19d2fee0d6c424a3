; 05.05.2024 14:03:07

#cpu = 89S8253	; @24 MHz


ajmp Initialisierung
; Interruptvektoren

SINT:	; Serieller Interrupt
	ajmp Serieller Interrupt

Initialisierung:

; Interrupts
setb ES	; seriellen Interrupt freigeben, Priorität 0

; * * * Hauptprogramm Start * * *
loop
	; Routine für seriellen Empfang
end loop
; * * * Hauptprogramm Ende * * *

; Interrupt Routinen

Serieller Interrupt:
	; Herkunft ermitteln
reti
