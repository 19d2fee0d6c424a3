; Zeilen, Kommentare und Labels.
	cpu TEST51
Start:                 ;> @0000
start: ; Einsprung     ;> err68
	nop                ;> @0000 00
Timer 0:               ;> @000B
	nop                ;> @000B 00
nop:                   ;> @000C
	Start: nop         ;> @000C 11 00 00
:
	mov a, #':'        ;> 74 3A
	mov a, #':' : nop  ;> 74 3A 00
	nop::nop           ;> 00 00
	org 20h
Timer 1:               ;> @001B err11
	ljmp nop           ;> @001B 02 00 0C
	mov a,#1 : mov a,#'x  ;> err17 ? ;>
	{ : nop            ;> err32 ;>
	mov a,#'{':nop     ;> 74 7B 00
	mov a,#'}' : db '{' ;> 74 7D 7B
