; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


; Initialisierung
orl TMOD, # 8	; Gate Control. High-Pegel an INT0: Timer 0 läuft, Low-Pegel an INT0: Timer 0 steht.
; Timer 0 im Modus 0 = 13-Bit Timer/Zähler.
; Die Überlauffrequenz des Timer 0 beträgt 244,1406 Hz, die Periodendauer 4,096 ms.
setb TR0	; Timer 0 läuft.

end
; * * * Hauptprogramm Ende * * *
