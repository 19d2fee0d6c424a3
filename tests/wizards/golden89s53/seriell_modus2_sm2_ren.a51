; 05.05.2024 14:03:07

#cpu = 89S53	; @24 MHz


; Initialisierung

; Serieller Port
mov SCON, # B0h	; Modus 2, asynchron, 11 Bit, 375000 Baud, Multicontroller Kommunikation unterstützen., Datenempfang freigeben

end
; * * * Hauptprogramm Ende * * *
