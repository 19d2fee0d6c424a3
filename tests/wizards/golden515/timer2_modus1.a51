; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


; Initialisierung
; Timer 2 läuft als 16-Bit-Timer. Die Überlauffrequenz beträgt 20,34505 Hz, die Periodendauer 49,152 ms. Frequenzteiler = 12
mov T2CON, #1h
mov TL2, #5h
mov TH2, #0Ah

end
; * * * Hauptprogramm Ende * * *
