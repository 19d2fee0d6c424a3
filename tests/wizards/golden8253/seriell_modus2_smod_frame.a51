; 05.05.2024 14:03:07

#cpu = 89S8253	; @24 MHz


; Initialisierung

; Serieller Port
SCON = #90h	; Modus 2, asynchron, 11 Bit, 750000 Baud, Datenempfang freigeben
orl PCON, #C0h	; Baudratenverdoppelung, Frame Error Erkennung
SADDR = #12h

end
; * * * Hauptprogramm Ende * * *
