; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


; Initialisierung
; Serieller Port 0
mov S0CON, # 40h	; Modus 1, asynchron, 8 Bit
mov TMOD, # 20h	; Timer 1 Autoreloadmodus
mov TH1, # FDh	; Reloadwert für Baudrate 20833,33
orl TMOD, # 03h	; Timer 0 (LSB) als 8-Bit Timer 0, Timer 0 (MSB) als 8-Bit Timer 1 in Modus 3. 
; Die Überlauffrequenz des Timer 0 beträgt 7812,5 Hz, die Periodendauer 0,128 ms.
; Die Überlauffrequenz des Timer 1 beträgt 7812,5 Hz, die Periodendauer 0,128 ms.

end
; * * * Hauptprogramm Ende * * *
