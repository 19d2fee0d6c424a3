; 05.05.2024 14:03:07

#cpu = 89S8253	; @24 MHz

#use LCALL
#Bit 50 Hz, 4 Hz, 2 Hz Teiler, 2 Hz
#Byte 20 kHz Teiler, 50 Hz Teiler, 4 Hz Teiler

ajmp Initialisierung
; Interruptvektoren

Timer 0:	; Timer 0 Interrupt
	ajmp Timer 0 Interrupt

Initialisierung:
inc CLKREG	; X2-Modus = Taktverdoppelung aktiviert
20 kHz Teiler = #20: 50 Hz Teiler = #20: 4 Hz Teiler = #250
orl TMOD, #2	; Timer 0 im 8-Bit Autoreload-Modus. 
; Die Überlauffrequenz des Timer 0 beträgt 20000 Hz, die Periodendauer 0,05 ms.
TL0 = #38h
TH0 = #38h	; Reloadwert
setb TR0	; Timer 0 läuft.

; Interrupts
setb ET0	; Timer 0 Interrupt freigeben, Priorität 0
setb EA	; globale Interruptfreigabe

; * * * Hauptprogramm Start * * *
loop
	if bit 50 Hz then
		clr 50 Hz
		; Befehle . .
	end if
	if bit 4 Hz then
		clr 4 Hz
		; Befehle . .
	end if
	if bit 2 Hz then
		clr 2 Hz
		; Befehle . .
	end if
end loop
; * * * Hauptprogramm Ende * * *

; Interrupt Routinen
Timer 0 Interrupt:	; f = 20 kHz
	djnz 20 kHz Teiler, T0 Return
		20 kHz Teiler = #20
	djnz 50 Hz Teiler, 50 Hz Ende
		50 Hz Teiler = #20: setb 50 Hz
	50 Hz Ende:
	djnz 4 Hz Teiler, T0 Return
		4 Hz Teiler = #250: setb 4 Hz
		cpl 2 Hz Teiler: jb 2 Hz Teiler, 2 Hz Ende
			setb 2 Hz
		2 Hz Ende:
T0 Return:
reti
