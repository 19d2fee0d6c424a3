; 05.05.2024 14:03:07

#cpu = 89LP4052	; @20 MHz


; Initialisierung
; Timer 0
TH0 = #C0h: RL0 = #05h	; Reloadwert
	; Timer 0 im 8-Bit Autoreload-Modus
	; Die Überlauffrequenz des Timer 0 beträgt 312500 Hz, die Periodendauer 0,0032 ms.
TMOD = #2h


end
; * * * Hauptprogramm Ende * * *
