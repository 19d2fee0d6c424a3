; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


; Initialisierung
; CC4-Modus: Compare, Modus 1, Ausgang ist CC4; Timer 2 Compare-Modus 2: Interrupterzeugung  (ICR, ICS) und Signale an P5.0 bis P5.2
mov CC4EN, #ADh
mov CCL4, #80h

end
; * * * Hauptprogramm Ende * * *
