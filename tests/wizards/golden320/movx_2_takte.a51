; 05.05.2024 14:03:07

#cpu = 80C320	; @25 MHz


; Initialisierung
; Dauer des MOVX-Befehls: 2 Takte = 80 ns
mov CKCON, #0h


end
; * * * Hauptprogramm Ende * * *
