; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


; Initialisierung
; Timer 2 läuft als 16-Bit-Timer. Die Überlauffrequenz beträgt 10,17253 Hz, die Periodendauer 98,30399 ms. Frequenzteiler = 24
mov T2CON, #81h

end
; * * * Hauptprogramm Ende * * *
