; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


; Initialisierung
; Compare Timer läuft. Die Überlauffrequenz beträgt 183,1055 Hz, die Periodendauer 5,461333 ms.
orl CTCON, #0	; Vorteiler = 2
mov CTRELL, #00h

end
; * * * Hauptprogramm Ende * * *
