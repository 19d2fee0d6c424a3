; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


; Initialisierung
; Serieller Port 0
; Modus 0 ist aktiv mit Baudrate = 2000000

end
; * * * Hauptprogramm Ende * * *
