; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


; Initialisierung
; Serieller Port 0
mov SCON, # F0h	; Modus 3, asynchron, 9 Bit, Multicontroller Kommunikation unterstützen., Datenempfang freigeben
mov TMOD, # 20h	; Timer 1 Autoreloadmodus
mov TH1, # FEh	; Reloadwert für Baudrate 20833,33
setb TR1	; Timer 1 Start

end
; * * * Hauptprogramm Ende * * *
