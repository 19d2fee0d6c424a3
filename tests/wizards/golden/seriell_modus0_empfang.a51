; 05.05.2024 14:03:07

#cpu = 80C31	; @12 MHz


; Initialisierung

; Serieller Port
; Modus 0 ist aktiv mit Baudrate = 1000000

end
; * * * Hauptprogramm Ende * * *
