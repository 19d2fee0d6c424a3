; 05.05.2024 14:03:07

#cpu = 89LP4052	; @12 MHz


; Initialisierung

; Watchdog
WDTCON = #60h	; Time Out 10,667 ms = 128000 Takte


end
; * * * Hauptprogramm Ende * * *
