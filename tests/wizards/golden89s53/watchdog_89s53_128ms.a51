; 05.05.2024 14:03:07

#cpu = 89S53	; @24 MHz


; Initialisierung

; Watchdog
mov WCON, # 61h	; Watchdog Timer starten, Watchdog Timeout 128 ms

end
; * * * Hauptprogramm Ende * * *
