; 05.05.2024 14:03:07

#cpu = 89LP4052	; @20 MHz


; Initialisierung
; Analog Comparator
ACSR = #8h
	; Interrupt Modus: negativer (Low) Pegel



end
; * * * Hauptprogramm Ende * * *
