; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


; Initialisierung
; Timer 2 läuft als 16-Bit-Timer im Autoreloadmodus. Die Überlauffrequenz beträgt 5208,333 Hz, die Periodendauer 0,192 ms. Frequenzteiler = 12
mov T2CON, #11h
mov CRCH, #FFh
setb EXEN2	; T2EX-Eingang als externen Interrupt verwenden (negative Flanke setzt EXF2)

end
; * * * Hauptprogramm Ende * * *
