; 05.05.2024 14:03:07

#cpu = 80C552	; @16 MHz


; Initialisierung
orl TMOD, # 20h	; Timer 1 im 8-Bit Autoreload-Modus. 
; Die Überlauffrequenz des Timer 1 beträgt 83333,34 Hz, die Periodendauer 0,012 ms.
mov TH1, # F0h	; Reloadwert
setb TR1	; Timer 1 läuft.

end
; * * * Hauptprogramm Ende * * *
