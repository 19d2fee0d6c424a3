; 05.05.2024 14:03:07

#cpu = 89LP4052	; @20 MHz

#Bit 4 Hz, 1 Hz
#Byte 4 Hz Teiler, 1 Hz Teiler

ajmp Initialisierung
; Interruptvektoren

Timer 0:	; Timer 0 Interrupt
	ajmp Timer 0 Interrupt

Initialisierung:
4 Hz Teiler = #250: 1 Hz Teiler = #4
; Timer 0
TL0 = #E0h: TH0 = #B1h: RL0 = #E0h: RH0 = #B1h
	; Timer 0 im 16-Bit Autoreload-Modus
	; Die Überlauffrequenz des Timer 0 beträgt 1000 Hz, die Periodendauer 1 ms.
TMOD = #1h
setb TR0	; Timer 0 läuft.

; Interrupts
setb ET0	; Timer 0 Interrupt freigeben, Priorität 0

setb EA	; globale Interruptfreigabe

; * * * Hauptprogramm Start * * *
loop
	if bit 4 Hz then
		clr 4 Hz
		; Befehle . .
	end if
	if bit 1 Hz then
		clr 1 Hz
		; Befehle . .
	end if
end loop
; * * * Hauptprogramm Ende * * *

; Interrupt Routinen
Timer 0 Interrupt:	; f = 1 kHz
	djnz 4 Hz Teiler, T0 Return
		4 Hz Teiler = #250: setb 4 Hz
		djnz 1 Hz Teiler, T0 Return
			1 Hz Teiler = #4: setb 1 Hz
T0 Return:
reti
