; System, 05.05.2024 14:03:07

#cpu = 89LP4052	; @20 MHz

#use LCALL

; Initialisierung
SP = #2Fh	; Stackbeginn ab 30h
a = PCON: if bit acc.4 then	; bei Power On Reset
	anl PCON, #EFh	; POR-Bit löschen
	clr a: r0 = #20h	; Variablenbereich löschen
	loop: @r0 = a: inc r0: until r0 = #80h
end if
orl PSW, #10h	; Registerbank 2
a = WDTCON: if bit acc.1 then	; bei Watchdog Reset
	anl WDTCON, #FDh	; WDTOVF-Bit löschen
end if
orl PCON, #20h	; Power Down Exit durch externe Ereignisse


end
; * * * Hauptprogramm Ende * * *
