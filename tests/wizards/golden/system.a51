; Stack und RAM, 05.05.2024 14:03:07

#cpu = 80C31	; @12 MHz


; Initialisierung
mov SP, # 0Fh	; Stackbeginn
clr a	; Variablenbereich löschen
mov r0, # 20h
loop
	mov @r0, a
	inc r0
until r0 = # 80h
orl PSW, # 18h	; Registerbank 3

end
; * * * Hauptprogramm Ende * * *
