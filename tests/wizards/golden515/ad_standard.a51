; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


; Initialisierung
; A/D-Wandler: Einzelkonvertierung, 

end
; * * * Hauptprogramm Ende * * *
