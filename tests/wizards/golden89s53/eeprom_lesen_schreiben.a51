; 05.05.2024 14:03:07

#cpu = 89S8252	; @24 MHz


; Initialisierung

; Watchdog
mov WMCON, # E1h	; Watchdog Timer starten, Watchdog Timeout 2048 ms
orl WMCON, # 18h	; Internes EEPROM zum Lesen und zum Schreiben verwenden.

end
; * * * Hauptprogramm Ende * * *
