; 05.05.2024 14:03:07

#cpu = 80C552	; @16 MHz


; Initialisierung

; Serieller Port
mov SCON, # 50h	; Modus 1, asynchron, 8 Bit, Baudrate Timer 1 Überlauf, Datenempfang freigeben
mov TMOD, # 20h	; Timer 1 Autoreloadmodus
mov TH1, # F7h	; Reloadwert für Baudrate 4629,629
setb TR1	; Timer 1 Start
orl TMOD, # 09h	; Timer 0 als 16-Bit Timer. 
; Die Überlauffrequenz des Timer 0 beträgt 20,34505 Hz, die Periodendauer 49,152 ms.
; Gate Control. High-Pegel an INT0: Timer 0 läuft, Low-Pegel an INT0: Timer 0 steht.
setb TR0	; Timer 0 läuft.

end
; * * * Hauptprogramm Ende * * *
