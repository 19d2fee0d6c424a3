; 05.05.2024 14:03:07

#cpu = 89S8252	; @24 MHz


; Initialisierung
orl WMCON, # 8h	; Internes EEPROM zum Lesen verwenden.

end
; * * * Hauptprogramm Ende * * *
