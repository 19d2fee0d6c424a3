; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


; Initialisierung
mov CCL3, #5h
; CRC-Register: Compare-Modus 0, CC1-Register: Compare-Modus 0, CC2-Register: Compare-Modus 0, CC3-Register: Compare-Modus 0
mov CCEN, #AAh

end
; * * * Hauptprogramm Ende * * *
