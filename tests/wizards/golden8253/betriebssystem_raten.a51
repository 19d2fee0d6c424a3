; 05.05.2024 14:03:07

#cpu = 89S8253	; @24 MHz

#Bit 1 kHz, 500 Hz Teiler, 500 Hz, 100 Hz, 10 Hz, 4 Hz, 1 Hz
#Byte 20 kHz Teiler, 100 Hz Teiler, 10 Hz Teiler, 4 Hz Teiler, 1 Hz Teiler

ajmp Initialisierung
; Interruptvektoren

Timer 0:	; Timer 0 Interrupt
	ajmp Timer 0 Interrupt

Initialisierung:
20 kHz Teiler = #20: 100 Hz Teiler = #10: 10 Hz Teiler = #100: 4 Hz Teiler = #250: 1 Hz Teiler = #4
orl TMOD, #2	; Timer 0 im 8-Bit Autoreload-Modus. 
; Die Überlauffrequenz des Timer 0 beträgt 20000 Hz, die Periodendauer 0,05 ms.
TL0 = #9Ch
TH0 = #9Ch	; Reloadwert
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
	if bit 100 Hz then
		clr 100 Hz
		; Befehle . .
	end if
	if bit 10 Hz then
		clr 10 Hz
		; Befehle . .
	end if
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
Timer 0 Interrupt:	; f = 20 kHz
	djnz 20 kHz Teiler, T0 Return
		20 kHz Teiler = #20
	setb 1 kHz
	cpl 500 Hz Teiler: jb 500 Hz Teiler, 500 Hz Ende
		setb 500 Hz
	500 Hz Ende:
	djnz 100 Hz Teiler, 100 Hz Ende
		100 Hz Teiler = #10: setb 100 Hz
	100 Hz Ende:
	djnz 10 Hz Teiler, 10 Hz Ende
		10 Hz Teiler = #100: setb 10 Hz
	10 Hz Ende:
	djnz 4 Hz Teiler, T0 Return
		4 Hz Teiler = #250: setb 4 Hz
		djnz 1 Hz Teiler, T0 Return
			1 Hz Teiler = #4: setb 1 Hz
T0 Return:
reti
