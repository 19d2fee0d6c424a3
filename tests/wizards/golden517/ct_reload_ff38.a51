; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


; Initialisierung
; Compare Timer läuft. Die Überlauffrequenz beträgt 60000 Hz, die Periodendauer 1,666667E-02 ms.
orl CTCON, #0	; Vorteiler = 2
mov CTRELH, #FFh
mov CTRELL, #38h

end
; * * * Hauptprogramm Ende * * *
