; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


; Initialisierung
; Interruptprioritäten
orl IP0, #Ah

end
; * * * Hauptprogramm Ende * * *
