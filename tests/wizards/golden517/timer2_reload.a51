; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


; Initialisierung
; Timer 2 läuft als 16-Bit-Timer im Autoreloadmodus. Die Überlauffrequenz beträgt 3906,25 Hz, die Periodendauer 0,256 ms. Frequenzteiler = 24
mov T2CON, #91h
mov TL2, #5h
mov CRCH, #FFh
setb EXEN2	; T2EX-Eingang als externen Interrupt verwenden (negative Flanke setzt EXF2)

end
; * * * Hauptprogramm Ende * * *
