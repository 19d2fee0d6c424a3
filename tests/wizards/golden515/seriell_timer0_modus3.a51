; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


; Initialisierung
; Serieller Port 0
mov SCON, # C0h	; Modus 3, asynchron, 9 Bit
mov TMOD, # 20h	; Timer 1 Autoreloadmodus
mov TH1, # FCh	; Reloadwert für Baudrate 10416,67
orl TMOD, # 03h	; Timer 0 (LSB) als 8-Bit Timer 0, Timer 0 (MSB) als 8-Bit Timer 1 in Modus 3. 
; Die Überlauffrequenz des Timer 0 beträgt 5208,333 Hz, die Periodendauer 0,192 ms.
; Die Überlauffrequenz des Timer 1 beträgt 5208,333 Hz, die Periodendauer 0,192 ms.

end
; * * * Hauptprogramm Ende * * *
