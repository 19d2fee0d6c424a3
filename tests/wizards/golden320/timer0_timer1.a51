; 05.05.2024 14:03:07

#cpu = 80C320	; @25 MHz


; Initialisierung

orl TMOD, #09h	; Timer 0 als 16-Bit Timer. 
; Die Überlauffrequenz des Timer 0 beträgt 31,78914 Hz, die Periodendauer 31,45728 ms.
; Gate Control. High-Pegel an INT0: Timer 0 läuft, Low-Pegel an INT0: Timer 0 steht.
setb TR0	; Timer 0 läuft.
orl TMOD, #20h	; Timer 1 im 8-Bit Autoreload-Modus. 
; Die Überlauffrequenz des Timer 1 beträgt 10016,03 Hz, die Periodendauer 0,09984 ms.
mov TH1, #30h	; Reloadwert
setb TR1	; Timer 1 läuft.

end
; * * * Hauptprogramm Ende * * *
