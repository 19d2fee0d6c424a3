; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


; Initialisierung
orl TMOD, # 02h	; Timer 0 im 8-Bit Autoreload-Modus. 
; Die Überlauffrequenz des Timer 0 beträgt 10000 Hz, die Periodendauer 0,1 ms.
mov TH0, # 38h	; Reloadwert
setb TR0	; Timer 0 läuft.

end
; * * * Hauptprogramm Ende * * *
