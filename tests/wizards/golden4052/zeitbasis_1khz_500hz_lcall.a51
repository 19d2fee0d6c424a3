; 05.05.2024 14:03:07

#cpu = 89LP4052	; @20 MHz

#use LCALL
#Bit 1 kHz, 500 Hz Teiler, 500 Hz

ajmp Initialisierung
; Interruptvektoren

Timer 0:	; Timer 0 Interrupt
	ajmp Timer 0 Interrupt

Initialisierung:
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
	if bit 1 kHz then
		clr 1 kHz
		; Befehle . .
	end if
	if bit 500 Hz then
		clr 500 Hz
		; Befehle . .
	end if
end loop
; * * * Hauptprogramm Ende * * *

; Interrupt Routinen
Timer 0 Interrupt:	; f = 1 kHz
	setb 1 kHz
	cpl 500 Hz Teiler: jb 500 Hz Teiler, 500 Hz Ende
		setb 500 Hz
	500 Hz Ende:
reti
