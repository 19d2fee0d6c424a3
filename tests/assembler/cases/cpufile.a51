; Eine CPU-Datei, die sich nicht lesen lässt, verweigert jede weitere Anweisung ihrer Zeile.
#cpu = fehlt : nop : inc a          ;> err199
#cpu = fehlt : #DEF K {5}           ;> err199
	db K                            ;> @0000 00 err7 ?
	cpu fehlt : nop : #cpu = 8052   ;> err199
	mov a,#1                        ;> @0001 74 01
;! box fehlt.cpu
