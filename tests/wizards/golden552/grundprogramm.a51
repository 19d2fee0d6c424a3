; 05.05.2024 14:03:07

#cpu = 80C552	; @16 MHz


; Initialisierung

end
; * * * Hauptprogramm Ende * * *
