; 05.05.2024 14:03:07

#cpu = 80C32	; @12 MHz


; Initialisierung

end
; * * * Hauptprogramm Ende * * *
