; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


; Initialisierung
; Timer 2 läuft als 16-Bit-Timer im Autoreloadmodus. Die Überlauffrequenz beträgt 7812,5 Hz, die Periodendauer 0,128 ms. Frequenzteiler = 12
mov T2CON, #11h
mov CRCH, #FFh

end
; * * * Hauptprogramm Ende * * *
