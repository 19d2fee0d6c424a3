; 05.05.2024 14:03:07

#cpu = 80C552	; @16 MHz


; Initialisierung
orl TMOD, # 20h	; Timer 1 im 8-Bit Autoreload-Modus. 
; Die Überlauffrequenz des Timer 1 beträgt 1333333 Hz, die Periodendauer 0,0007499999 ms.
mov TH1, # FFh	; Reloadwert
setb TR1	; Timer 1 läuft.
; I²C-Bus
mov S1CON, #C3h	; ENS1 = 1, I²C-Taktrate im Mastermodus ist 166,67 kHz.

end
; * * * Hauptprogramm Ende * * *
