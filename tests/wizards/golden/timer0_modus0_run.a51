; 05.05.2024 14:03:07

#cpu = 80C31	; @12 MHz


; Initialisierung
; Timer 0 im Modus 0 = 13-Bit Timer/Zähler.
; Die Überlauffrequenz des Timer 0 beträgt 122,0703 Hz, die Periodendauer 8,192 ms.
setb TR0	; Timer 0 läuft.

end
; * * * Hauptprogramm Ende * * *
