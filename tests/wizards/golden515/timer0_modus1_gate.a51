; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


; Initialisierung
orl TMOD, # 09h	; Timer 0 als 16-Bit Timer. 
; Die Überlauffrequenz des Timer 0 beträgt 20,34505 Hz, die Periodendauer 49,152 ms.
; Gate Control. High-Pegel an INT0: Timer 0 läuft, Low-Pegel an INT0: Timer 0 steht.
mov TH0, # 3Ch
setb TR0	; Timer 0 läuft.

end
; * * * Hauptprogramm Ende * * *
