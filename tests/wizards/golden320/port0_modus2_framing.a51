; 05.05.2024 14:03:07

#cpu = 80C320	; @25 MHz


; Initialisierung

; Serieller Port 0
mov SCON0, # 90h	; Modus 2, asynchron, 11 Bit, 781250 Baud, Datenempfang freigeben
orl PCON, # C0h	; Bit SMOD für Baudratenverdoppelung setzen, Framing Error erkennen


end
; * * * Hauptprogramm Ende * * *
