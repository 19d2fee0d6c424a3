; 05.05.2024 14:03:07

#cpu = 89LP4052	; @12 MHz

#Bit 1 kHz, 500 Hz Teiler, 500 Hz, 100 Hz, 50 Hz, 20 Hz, 10 Hz, 4 Hz, 2 Hz Teiler, 2 Hz, 1 Hz
#Byte 100 Hz Teiler, 50 Hz Teiler, 20 Hz Teiler, 10 Hz Teiler, 4 Hz Teiler, 1 Hz Teiler

ajmp Initialisierung
; Interruptvektoren

Timer 0:	; Timer 0 Interrupt
	ajmp Timer 0 Interrupt

SINT:	; Serieller Interrupt
	ajmp Serieller Interrupt

Initialisierung:
100 Hz Teiler = #10: 50 Hz Teiler = #20: 20 Hz Teiler = #50: 10 Hz Teiler = #100: 4 Hz Teiler = #250: 1 Hz Teiler = #4
; Timer 0
TL0 = #20h: TH0 = #D1h: RL0 = #20h: RH0 = #D1h
	; Timer 0 im 16-Bit Autoreload-Modus
	; Die Überlauffrequenz des Timer 0 beträgt 1000 Hz, die Periodendauer 1 ms.
TMOD = #1h
setb TR0	; Timer 0 läuft.

; Interrupts
setb ET0	; Timer 0 Interrupt freigeben, Priorität 0
setb ES	; seriellen Interrupt freigeben, Priorität 0
WDTRST = #1Eh: WDTRST = #E1h	; Watchdog Start, Time Out 1,333 ms = 16000 Takte
setb EA	; globale Interruptfreigabe

; * * * Hauptprogramm Start * * *
loop
	clr EA: WDTRST = #1Eh: WDTRST = #E1h: setb EA	; Watchdog Feed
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
	if bit 50 Hz then
		clr 50 Hz
		; Befehle . .
	end if
	if bit 20 Hz then
		clr 20 Hz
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
	if bit 2 Hz then
		clr 2 Hz
		; Befehle . .
	end if
	if bit 1 Hz then
		clr 1 Hz
		; Befehle . .
	end if
	; Routine für seriellen Empfang
end loop
; * * * Hauptprogramm Ende * * *

; Interrupt Routinen
Timer 0 Interrupt:	; f = 1 kHz
	setb 1 kHz
	cpl 500 Hz Teiler: jb 500 Hz Teiler, 500 Hz Ende
		setb 500 Hz
	500 Hz Ende:
	djnz 100 Hz Teiler, 100 Hz Ende
		100 Hz Teiler = #10: setb 100 Hz
	100 Hz Ende:
	djnz 50 Hz Teiler, 50 Hz Ende
		50 Hz Teiler = #20: setb 50 Hz
	50 Hz Ende:
	djnz 20 Hz Teiler, 20 Hz Ende
		20 Hz Teiler = #50: setb 20 Hz
	20 Hz Ende:
	djnz 10 Hz Teiler, 10 Hz Ende
		10 Hz Teiler = #100: setb 10 Hz
	10 Hz Ende:
	djnz 4 Hz Teiler, T0 Return
		4 Hz Teiler = #250: setb 4 Hz
		cpl 2 Hz Teiler: jb 2 Hz Teiler, 2 Hz Ende
			setb 2 Hz
		2 Hz Ende:
		djnz 1 Hz Teiler, T0 Return
			1 Hz Teiler = #4: setb 1 Hz
T0 Return:
reti

Serieller Interrupt:
	; Herkunft ermitteln
reti
