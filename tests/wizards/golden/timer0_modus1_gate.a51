; 05.05.2024 14:03:07

#cpu = 80C31	; @12 MHz


; Initialisierung
orl TMOD, # 09h	; Timer 0 als 16-Bit Timer. 
; Die Überlauffrequenz des Timer 0 beträgt 15,25879 Hz, die Periodendauer 65,536 ms.
; Gate Control. High-Pegel an INT0: Timer 0 läuft, Low-Pegel an INT0: Timer 0 steht.

end
; * * * Hauptprogramm Ende * * *
