; 05.05.2024 14:03:07

#cpu = 80C552	; @16 MHz


; Initialisierung
; Timer 2 läuft als 16-Bit Timer, Takt vom Oszillator, Oszillatorfrequenz wird durch 96 geteilt. Überlauffrequenz 16-Bit: 2,543132 Hz, T = 393,22 ms, Überlauffrequenz 8-Bit: 651,0417 Hz, T = 1536 µs, Timer 2 mit einer positiven Flanke an RT2 (P1.5) auf 0000 setzen
mov TM2CON, #2Dh
; Compare-Register: Signalperiode = 393,216 ms , High-Zeit = 1,536 ms, Low-Zeit = 391,68 ms
mov CMH1, #1h: mov CML1, #0h
mov STE, #5h
mov RTE, #45h	; Signalausgabe an P4.0, P4.2, P4.6
mov CML2, #3Ch

end
; * * * Hauptprogramm Ende * * *
