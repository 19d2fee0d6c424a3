; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


ajmp Initialisierung

Initialisierung:

; Interrupts
setb EAL	; Globale Interruptfreigabe

end
; * * * Hauptprogramm Ende * * *
