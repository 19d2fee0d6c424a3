; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


; Initialisierung
; Timer 2 Compare-Modus 2: Interrupterzeugung  (ICR, ICS) und Signale an P5.0 bis P5.7
mov CC4EN, #FCh
mov COMSETH, #12h
mov CLRMSK, #Fh

end
; * * * Hauptprogramm Ende * * *
