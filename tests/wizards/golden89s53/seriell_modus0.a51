; 05.05.2024 14:03:07

#cpu = 89S53	; @24 MHz


; Initialisierung

; Serieller Port
; Modus 0 ist aktiv mit Baudrate = 2000000

end
; * * * Hauptprogramm Ende * * *
