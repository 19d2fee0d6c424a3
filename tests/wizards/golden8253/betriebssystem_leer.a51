; 05.05.2024 14:03:07

#cpu = 89S8253	; @24 MHz

#Byte 20 kHz Teiler

ajmp Initialisierung
; Interruptvektoren

Timer 0:	; Timer 0 Interrupt
	ajmp Timer 0 Interrupt

Initialisierung:
20 kHz Teiler = #20
orl TMOD, #2	; Timer 0 im 8-Bit Autoreload-Modus. 
; Die Überlauffrequenz des Timer 0 beträgt 20000 Hz, die Periodendauer 0,05 ms.
TL0 = #9Ch
TH0 = #9Ch	; Reloadwert
setb TR0	; Timer 0 läuft.

; Interrupts
setb ET0	; Timer 0 Interrupt freigeben, Priorität 0
setb EA	; globale Interruptfreigabe

end
; * * * Hauptprogramm Ende * * *

; Interrupt Routinen
Timer 0 Interrupt:	; f = 20 kHz
	djnz 20 kHz Teiler, T0 Return
		20 kHz Teiler = #20
T0 Return:
reti
