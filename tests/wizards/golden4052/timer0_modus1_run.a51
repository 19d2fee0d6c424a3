; 05.05.2024 14:03:07

#cpu = 89LP4052	; @20 MHz


; Initialisierung
; Timer 0
TL0 = #30h: TH0 = #F8h: RL0 = #30h: RH0 = #F8h
	; Timer 0 im 16-Bit Autoreload-Modus
	; Die Überlauffrequenz des Timer 0 beträgt 10000 Hz, die Periodendauer 0,1 ms.
TMOD = #1h
setb TR0	; Timer 0 läuft.


end
; * * * Hauptprogramm Ende * * *
