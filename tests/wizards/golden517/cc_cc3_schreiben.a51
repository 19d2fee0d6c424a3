; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


; Initialisierung
; CC3-Register: Capture bei Schreibbefehl in CCL3
mov CCEN, #C0h

end
; * * * Hauptprogramm Ende * * *
