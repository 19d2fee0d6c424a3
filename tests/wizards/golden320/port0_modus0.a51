; 05.05.2024 14:03:07

#cpu = 80C320	; @25 MHz


; Initialisierung

; Serieller Port 0
; Modus 0, synchron, 8 Bit, 2083333 Baud


end
; * * * Hauptprogramm Ende * * *
