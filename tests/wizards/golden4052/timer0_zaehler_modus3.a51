; 05.05.2024 14:03:07

#cpu = 89LP4052	; @20 MHz


; Initialisierung
	; Timer 0 wird als externer Ereigniszähler verwendet.
	; Die Überlauffrequenz des Zähler 0 hängt vom Eingangssignal an T0  ab.
	; Gate Control. High-Pegel an INT0: Zähler 0 läuft, Low-Pegel an INT0: Zähler 0 steht.
	; Die Überlauffrequenz des TH0 = Timer 1 beträgt 78125 Hz, die Periodendauer 0,0128 ms.
TMOD = #Fh
setb TR0	; Timer 0 läuft.


end
; * * * Hauptprogramm Ende * * *
