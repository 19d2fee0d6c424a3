; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


; Initialisierung
mov SP, # FFh	; Stackbeginn
orl PSW, # 8h	; Registerbank 1

end
; * * * Hauptprogramm Ende * * *
