; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


; Initialisierung
mov TL0, # 10h
; Timer 0 im Modus 0 = 13-Bit Timer/Zähler.
; Die Überlauffrequenz des Timer 0 beträgt 162,7604 Hz, die Periodendauer 6,144 ms.
setb TR0	; Timer 0 läuft.

end
; * * * Hauptprogramm Ende * * *
