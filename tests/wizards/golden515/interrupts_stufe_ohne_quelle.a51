; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


; Initialisierung
; Interruptprioritäten
orl IP0, #1h
mov IP1, #1h

end
; * * * Hauptprogramm Ende * * *
