; 05.05.2024 14:03:07

#cpu = 80C320	; @25 MHz


; Initialisierung
; Dreifache Taktrate für Timer 0, Timer 1, Timer 2
; Dauer des MOVX-Befehls: 28 Takte = 1120 ns
mov CKCON, #3Fh


end
; * * * Hauptprogramm Ende * * *
