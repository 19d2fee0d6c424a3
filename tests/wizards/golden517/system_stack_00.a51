; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


; Initialisierung
mov SP, # FFh	; Stackbeginn

end
; * * * Hauptprogramm Ende * * *
