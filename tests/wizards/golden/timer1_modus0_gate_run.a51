; 05.05.2024 14:03:07

#cpu = 80C31	; @12 MHz


; Initialisierung
orl TMOD, # 80h	; Gate Control. High-Pegel an INT1: Timer 1 läuft, Low-Pegel an INT1: Timer 1 steht.
; Timer 1 im Modus 0 = 13-Bit Timer/Zähler.
; Die Überlauffrequenz des Timer 1 beträgt 122,0703 Hz, die Periodendauer 8,192 ms.
mov TL1, # 1Fh
setb TR1	; Timer 1 läuft.

end
; * * * Hauptprogramm Ende * * *
