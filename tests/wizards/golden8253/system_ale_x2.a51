; 05.05.2024 14:03:07

#cpu = 89S8253	; @24 MHz


; Initialisierung
AUXR = #1
	; Intel Power Down Exit ist nicht gewählt.
	; ALE-Signal ist ausgeschaltet.
inc CLKREG	; X2-Modus = Taktverdoppelung aktiviert

end
; * * * Hauptprogramm Ende * * *
