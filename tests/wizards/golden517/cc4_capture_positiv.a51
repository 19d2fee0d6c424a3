; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


; Initialisierung
; CC4-Modus: Capture durch positive Flanke an CC4
setb I2FR
mov CC4EN, #2h

end
; * * * Hauptprogramm Ende * * *
