; 05.05.2024 14:03:07

#cpu = 89LP4052	; @20 MHz


; Initialisierung
SP = #FFh	; Stackbeginn ab 00h
a = PCON: if bit acc.4 then	; bei Power On Reset
	anl PCON, #EFh	; POR-Bit löschen
	clr a: r0 = #01h	; Variablenbereich löschen
	loop: @r0 = a: inc r0: until r0 = #0h
end if


end
; * * * Hauptprogramm Ende * * *
