; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


; Initialisierung
; CC4-Modus: Capture durch Beschreiben von CCL4; Timer 2 Compare-Modus 2: Nur Interrupterzeugung (ICR, ICS), keine Signale an P5
mov CC4EN, #86h

end
; * * * Hauptprogramm Ende * * *
