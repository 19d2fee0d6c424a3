; 05.05.2024 14:03:07

#cpu = 89LP4052	; @20 MHz


; Initialisierung

; Serieller Port
; Modus 0 ist aktiv mit Baudrate = 10000000
SADEN = #A5h


end
; * * * Hauptprogramm Ende * * *
