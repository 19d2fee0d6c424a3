; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


; Initialisierung
; CRC-Register: Capture bei Schreibbefehl in CRCL, CC1-Register: Capture bei Schreibbefehl in CCL1, CC2-Register: Capture bei Schreibbefehl in CCL2, CC3-Register: Capture bei Schreibbefehl in CCL3
mov CCEN, #FFh

end
; * * * Hauptprogramm Ende * * *
