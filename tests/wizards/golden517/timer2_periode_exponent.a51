; 05.05.2024 14:03:07

#cpu = C517	; @18 MHz


; Initialisierung
; Timer 2 läuft mit T2 = 1 als 16-Bit-Timer im Autoreloadmodus, mit T2 = 0 steht der Timer. Die Überlauffrequenz beträgt 60000 Hz, die Periodendauer 1,666667E-02 ms. Frequenzteiler = 12
mov T2CON, #13h
mov CRCL, #E7h
mov CRCH, #FFh

end
; * * * Hauptprogramm Ende * * *
