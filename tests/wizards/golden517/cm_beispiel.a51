; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


; Initialisierung
mov CMSEL, #81h
mov CMEN, #8h
mov CML0, #34h
mov CMH7, #Ah

end
; * * * Hauptprogramm Ende * * *
