; 05.05.2024 14:03:07

#cpu = 89LP4052	; @20 MHz


; Initialisierung
TMOD = #3h
setb TR1	; High-Byte Timer 0 läuft separat als 8-Bit Timer


end
; * * * Hauptprogramm Ende * * *
