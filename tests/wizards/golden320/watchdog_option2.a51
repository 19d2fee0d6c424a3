; 05.05.2024 14:03:07

#cpu = 80C320	; @25 MHz


; Initialisierung
; Watchdog Timer starten
mov TA, # AAh
mov TA, # 55h
setb EWT
orl CKCON, # 80h	;Zeit bis zum Watchdog Reset: 335,5648 ms


end
; * * * Hauptprogramm Ende * * *
