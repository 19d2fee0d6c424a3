; System, 05.05.2024 14:03:07

#cpu = 89S8253	; @24 MHz

#use LCALL

; Initialisierung
AUXR = #3
	; Intel Power Down Exit ist gewählt.
	; ALE-Signal ist ausgeschaltet.
a = PCON: if bit acc.4 then	; bei Power On Reset
	anl PCON, #EFh	; POF-Bit löschen
	clr a: r0 = #20h	; Variablenbereich löschen
	loop: @r0 = a: inc r0: until r0 = #80h
end if
SP = #2Fh	; Stackbeginn
orl PSW, #10h	; Registerbank 2
orl EECON, #18h	; Internes EEPROM zum Lesen und Schreiben verwenden

end
; * * * Hauptprogramm Ende * * *
