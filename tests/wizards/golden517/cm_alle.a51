; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


; Initialisierung
mov CMSEL, #FFh
mov CMEN, #FFh

end
; * * * Hauptprogramm Ende * * *
