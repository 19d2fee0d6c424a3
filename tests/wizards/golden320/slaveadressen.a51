; 05.05.2024 14:03:07

#cpu = 80C320	; @25 MHz


; Initialisierung

; Multicontroller Kommunikation
mov SADDR0, # C0h
mov SADEN1, # F0h


end
; * * * Hauptprogramm Ende * * *
