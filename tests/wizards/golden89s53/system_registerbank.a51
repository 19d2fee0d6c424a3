; Bank 1, 05.05.2024 14:03:07

#cpu = 89S53	; @24 MHz

#use LCALL

; Initialisierung
mov SP, # 2Fh	; Stackbeginn
clr a	; Variablenbereich löschen
mov r0, # 01h
loop
	mov @r0, a
	inc r0
until r0 = # 0h
orl PSW, # 8h	; Registerbank 1

end
; * * * Hauptprogramm Ende * * *
