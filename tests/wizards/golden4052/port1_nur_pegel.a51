; 05.05.2024 14:03:07

#cpu = 89LP4052	; @20 MHz


; Initialisierung
; I/O Port 1
P1 = #FEh


end
; * * * Hauptprogramm Ende * * *
