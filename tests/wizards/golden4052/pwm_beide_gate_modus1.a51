; 05.05.2024 14:03:07

#cpu = 89LP4052	; @20 MHz


; Initialisierung
; Timer 0
RH0 = #20h
	; Timer 0 im Modus 0 = 13-Bit Timer/Zähler
	; Die Überlauffrequenz des Timer 0 beträgt 2441,40625 Hz, die Periodendauer 0,4096 ms.
	; Gate Control. High-Pegel an INT0: Timer 0 läuft, Low-Pegel an INT0: Timer 0 steht.
; Timer 1
RH1 = #C8h
	; Timer 1 im 16-Bit Autoreload-Modus
	; Die Überlauffrequenz des Timer 1 beträgt 305,18 Hz, die Periodendauer 3,276754702143 ms.
TMOD = #18h
TCONB = #E4h	; Timer 0 und 1 sind Pulsweitenmodulator.
	; T0: High: 51,5 µs, Low: 358,5 µs, Tastverhältnis: 32:224.
	; T1: High: 2570 µs, Low: 706,8 µs, Tastverhältnis: 200:56
setb TR0	; Timer 0 läuft.
setb TR1	; Timer 1 läuft.


end
; * * * Hauptprogramm Ende * * *
