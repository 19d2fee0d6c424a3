; Sprünge und Aufrufe: absolute, lange, relative und bedingte.
	cpu TEST51
	acall 0123h        ;> @0000 31 23
	ajmp 0123h         ;> 21 23
	jmp 1234h          ;> 02 12 34
	call 1234h         ;> 12 12 34
	jmp @a+dptr        ;> 73
	call @A+DPTR       ;> 73
	ajmp 0123h,x       ;> 00 err1
	ljmp weiter        ;> 02 00 30
	lcall nirgends     ;> 12 00 00 err6 ?
	org 30h
weiter:
	org 100h
	sjmp 0181h         ;> @0100 80 7F
	org 200h
	sjmp 0282h         ;> 80 00 err21
	org 300h
	sjmp 0282h         ;> 80 80
	sjmp hier          ;> 80 FE
	jnz hier           ;> 70 FE
	jc  hier,x         ;> 00 00 err1
	djnz r7,hier       ;> DF FE
	djnz 30h,hier      ;> D5 30 FD
	djnz a,hier        ;> 00 00 00 err1
	djnz 300,hier      ;> D5 2C FD err4
	cjne a,#'0',hier   ;> B4 30 FD
	cjne a,30h,hier    ;> B5 30 FD
	cjne r2,#1,hier    ;> BA 01 FD
	cjne @r1,#1,hier   ;> B7 01 FD
	cjne r2,30h,hier   ;> 00 30 FD err1
	cjne a,#300,hier   ;> B4 2C FD err13
	jb p1.0,hier       ;> 20 90 FD
	jnb ti,hier        ;> 30 99 FD
	jbc 20h.7,hier     ;> 10 07 FD
	jb xyz,hier        ;> 00 00 00 err8
	sjmp fern          ;> 80 00 err21
	org 7FDh
	ajmp 07FFh         ;> @07FD E1 FF
	org 7FEh           ;> err11
	ajmp 07FFh         ;> 00 00 err5 ?
	org 900h
Ziel-2:
	sjmp Ziel-2        ;> 80 FE
	mov a,#Ziel-2      ;> 00 00 err7 ?
	org 1000h
fern:
