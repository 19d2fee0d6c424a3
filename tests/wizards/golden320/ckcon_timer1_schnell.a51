; 05.05.2024 14:03:07

#cpu = 80C320	; @25 MHz


; Initialisierung
; Dreifache Taktrate für Timer 1, 
; Dauer des MOVX-Befehls: 4 Takte = 160 ns
mov CKCON, #11h


end
; * * * Hauptprogramm Ende * * *
