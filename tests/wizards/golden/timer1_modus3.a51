; 05.05.2024 14:03:07

#cpu = 80C31	; @12 MHz


; Initialisierung
orl TMOD, # 30h	; Timer 1 Modus 3, d.h. Timer 1 steht. 

end
; * * * Hauptprogramm Ende * * *
