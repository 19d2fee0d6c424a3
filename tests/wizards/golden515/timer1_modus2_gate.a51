; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


; Initialisierung
orl TMOD, # A0h	; Timer 1 im 8-Bit Autoreload-Modus. 
; Die Überlauffrequenz des Timer 1 beträgt 6666,667 Hz, die Periodendauer 0,15 ms.
; Gate Control. High-Pegel an INT1: Timer 1 läuft, Low-Pegel an INT1: Timer 1 steht.
mov TH1, # 38h	; Reloadwert
setb TR1	; Timer 1 läuft.

end
; * * * Hauptprogramm Ende * * *
