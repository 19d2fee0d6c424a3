; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


; Initialisierung
mov CRCH, #12h
mov CRCL, #34h
; CRC-Register: Compare-Modus 0
mov CCEN, #2h

end
; * * * Hauptprogramm Ende * * *
