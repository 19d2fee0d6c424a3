; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


; Initialisierung
; Serieller Port 0
; Modus 0 ist aktiv mit Baudrate = 1333333

end
; * * * Hauptprogramm Ende * * *
