; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


; Initialisierung
setb T2CM
mov CRCH, #12h
mov CRCL, #34h
; CRC-Register: Compare-Modus 1, CC1-Register: Capture bei positiver Flanke an CC1/P1.1
mov CCEN, #6h

end
; * * * Hauptprogramm Ende * * *
