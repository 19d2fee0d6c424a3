; 05.05.2024 14:03:07

#cpu = 89S8253	; @24 MHz


; Initialisierung

end
; * * * Hauptprogramm Ende * * *
