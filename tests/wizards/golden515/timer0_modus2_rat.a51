; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


; Initialisierung
orl TMOD, # 02h	; Timer 0 im 8-Bit Autoreload-Modus. 
; Die Überlauffrequenz des Timer 0 beträgt 83333,34 Hz, die Periodendauer 0,012 ms.
mov TL0, # 10h
mov TH0, # F0h	; Reloadwert
setb TR0	; Timer 0 läuft.

end
; * * * Hauptprogramm Ende * * *
