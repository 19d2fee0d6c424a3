; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


; Initialisierung
; CRC-Register: Compare-Modus 0, CC1-Register: Capture bei Schreibbefehl in CCL1
mov CCEN, #Eh

end
; * * * Hauptprogramm Ende * * *
