; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


; Initialisierung
; Timer 2 läuft als 16-Bit-Timer. Die Überlauffrequenz beträgt 30,51758 Hz, die Periodendauer 32,768 ms. Frequenzteiler = 12
mov T2CON, #1h

end
; * * * Hauptprogramm Ende * * *
