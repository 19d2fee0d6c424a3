; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


ajmp Initialisierung

Initialisierung:
setb EAL	; Globale Interruptfreigabe

end
; * * * Hauptprogramm Ende * * *
