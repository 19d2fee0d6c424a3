; 05.05.2024 14:03:07

#cpu = 89S8252	; @24 MHz


; Initialisierung

; Watchdog
mov WMCON, # 1h	; Watchdog Timer starten, Watchdog Timeout 16 ms

end
; * * * Hauptprogramm Ende * * *
