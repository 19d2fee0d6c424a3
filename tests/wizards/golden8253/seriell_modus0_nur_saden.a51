; 05.05.2024 14:03:07

#cpu = 89S8253	; @24 MHz


; Initialisierung

; Serieller Port
; Modus 0 ist aktiv mit Baudrate = 2000000
SADEN = #A5h

end
; * * * Hauptprogramm Ende * * *
