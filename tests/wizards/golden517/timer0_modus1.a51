; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


; Initialisierung
orl TMOD, # 01h	; Timer 0 als 16-Bit Timer. 
; Die Überlauffrequenz des Timer 0 beträgt 30,51758 Hz, die Periodendauer 32,768 ms.
setb TR0	; Timer 0 läuft.

end
; * * * Hauptprogramm Ende * * *
