; 05.05.2024 14:03:07

#cpu = 80C320	; @25 MHz


; Initialisierung


end
; * * * Hauptprogramm Ende * * *
