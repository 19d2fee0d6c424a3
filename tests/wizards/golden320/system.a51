; System, 05.05.2024 14:03:07

#cpu = 80C320	; @25 MHz

#use LCALL

; Initialisierung
mov SP, #2Fh	; Stackbeginn
clr a	; Variablenbereich löschen
mov r0, # 01h
loop
	mov @r0, a
	inc r0
until r0 = # 80h
orl PSW, #18h	; Registerbank 3


end
; * * * Hauptprogramm Ende * * *
