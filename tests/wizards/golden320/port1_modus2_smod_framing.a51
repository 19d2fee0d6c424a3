; 05.05.2024 14:03:07

#cpu = 80C320	; @25 MHz


; Initialisierung

; Serieller Port 1
mov SCON1, # 80h	; Modus 2, asynchron, 11 Bit, 781250 Baud
setb SMOD_1	; Baudratenverdoppelung für seriellen Port 1 wählen
orl PCON, # 40h	; Framing Error erkennen


end
; * * * Hauptprogramm Ende * * *
