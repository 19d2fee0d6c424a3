; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


; Initialisierung
orl TMOD, # 20h	; Timer 1 im 8-Bit Autoreload-Modus. 
; Die Überlauffrequenz des Timer 1 beträgt 10000 Hz, die Periodendauer 0,1 ms.
mov TL1, # 38h
mov TH1, # 38h	; Reloadwert
setb TR1	; Timer 1 läuft.

end
; * * * Hauptprogramm Ende * * *
