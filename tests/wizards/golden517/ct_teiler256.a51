; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


; Initialisierung
; Compare Timer läuft. Die Überlauffrequenz beträgt 1,430511 Hz, die Periodendauer 699,0507 ms.
orl CTCON, #7	; Vorteiler = 256
mov CTRELL, #00h

end
; * * * Hauptprogramm Ende * * *
