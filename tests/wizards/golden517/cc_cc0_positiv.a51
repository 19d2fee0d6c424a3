; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


; Initialisierung
; CRC-Register: Capture bei Signal an CC0/P1.0
mov CCEN, #1h
setb I3FR	; wählt positive Flanke am CC0-Eingang (P1.0)

end
; * * * Hauptprogramm Ende * * *
