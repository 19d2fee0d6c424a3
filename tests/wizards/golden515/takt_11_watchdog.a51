; 05.05.2024 14:03:07

#cpu = C515	; @11,0592 MHz


; Initialisierung
; Watchdog: Watchdog Periode ist 71,1111111111111 ms.
setb SWDT	; Watchdog Timer starten

end
; * * * Hauptprogramm Ende * * *
