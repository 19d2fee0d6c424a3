; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


; Initialisierung
; CC4-Modus: Compare, Modus 1, CC4 und zusätzliche Pins an P5.0 bis P5.3
mov CC4EN, #3Dh
mov CCH4, #5h

end
; * * * Hauptprogramm Ende * * *
