; 05.05.2024 14:03:07

#cpu = 89LP4052	; @20 MHz


; Initialisierung
TCONB = #27h


end
; * * * Hauptprogramm Ende * * *
