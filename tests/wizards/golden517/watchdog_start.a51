; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


; Initialisierung
; Watchdog: Watchdog Periode ist 32,768 ms.
setb SWDT	; Start Watchdog Timer

end
; * * * Hauptprogramm Ende * * *
