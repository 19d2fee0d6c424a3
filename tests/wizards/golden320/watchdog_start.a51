; 05.05.2024 14:03:07

#cpu = 80C320	; @25 MHz


; Initialisierung
; Watchdog Timer starten, Zeit bis zum Watchdog Reset: 5,2634 ms
mov TA, # AAh
mov TA, # 55h
setb EWT


end
; * * * Hauptprogramm Ende * * *
