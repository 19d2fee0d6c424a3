; 05.05.2024 14:03:07

#cpu = 80C32	; @12 MHz


; Initialisierung
orl TMOD, #08	; Gate Control. High-Pegel an INT0: Timer 0 läuft, Low-Pegel an INT0: Timer 0 steht.
; Timer 0 im Modus 0 = 13-Bit Timer/Zähler.
; Die Überlauffrequenz des Timer 0 beträgt 122,0703 Hz, die Periodendauer 8,192 ms.
mov TL0, #12h
setb TR0	; Timer 0 läuft.
orl TMOD, #90h	; Timer 1 als 16-Bit Timer. 
; Die Überlauffrequenz des Timer 1 beträgt 15,25879 Hz, die Periodendauer 65,536 ms.
; Gate Control. High-Pegel an INT1: Timer 1 läuft, Low-Pegel an INT1: Timer 1 steht.
mov TH1, #34h
setb TR1	; Timer 1 läuft.

end
; * * * Hauptprogramm Ende * * *
