; 05.05.2024 14:03:07

#cpu = 89LP4052	; @20 MHz


; Initialisierung
; Analog Comparator
ACSR = #2Fh
	; Comparator ist im Idle Modus aktiv.
	; Interrupt Modus: positiver (High) Pegel



end
; * * * Hauptprogramm Ende * * *
