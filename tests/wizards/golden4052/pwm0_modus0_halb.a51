; 05.05.2024 14:03:07

#cpu = 89LP4052	; @20 MHz


; Initialisierung
; Timer 0
RH0 = #80h
	; Timer 0 im Modus 0 = 13-Bit Timer/Zähler
	; Die Überlauffrequenz des Timer 0 beträgt 2441,40625 Hz, die Periodendauer 0,4096 ms.
TCONB = #64h	; Timer 0 ist Pulsweitenmodulator. 
	; High: 205,8 µs, Low: 204,2 µs, Tastverhältnis: 128:128
setb TR0	; Timer 0 läuft.


end
; * * * Hauptprogramm Ende * * *
