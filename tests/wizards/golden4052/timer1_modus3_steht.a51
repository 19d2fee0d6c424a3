; 05.05.2024 14:03:07

#cpu = 89LP4052	; @20 MHz


; Initialisierung
; Timer 1
TL1 = #01h
	; Timer 1 steht. Modus 3 ist für Timer 1 nicht verfügbar.
TMOD = #30h


end
; * * * Hauptprogramm Ende * * *
