; Befehle ohne Sprungziel: Formen, Längen, Grenzen und Ablehnungen.
	cpu TEST51
	mov a , @ r1      ;> E7
	MOV A,#300        ;> 74 2C err31
	MOV R0,300        ;> A8 2C err13
	MOV 300,#1        ;> 75 2C 01 err4
	MOV 30h,40h       ;> 85 40 30
	MOV DPTR,#1234h   ;> 90 12 34
	MOV DPTR,1234h    ;> 00 00 00 err1
	MOV R0,R1         ;> 00 00 err1
	MOV A,A           ;> 00 00 err1
	MOV A,R8          ;> 00 00 err1
	INC DPTR          ;> A3
	DEC DPTR          ;> 14 00 err1
	INC 300           ;> 05 2C err4
	INC #5            ;> 04 00 err1
	INC R3,R4         ;> 04 err1
	PUSH A            ;> C0 00 err7
	PUSH ACC          ;> C0 E0
	PUSH R3           ;> C0 03 err7
	POP PSW           ;> D0 D0
	XCH A,#5          ;> 00 00 err1
	XCH A,R2          ;> CA
	XRL C,P1.0        ;> 00 00 err1
	ANL C,/ACC.7      ;> B0 E7
	ORL C,TI          ;> 72 99
	ANL 30h,#300      ;> 53 30 2C err13
	ORL A,300         ;> 45 2C err31
	XRL 30h,A         ;> 62 30
	XRL 300,#1        ;> 63 2C 01 err4
	ANL A,@R1         ;> 57
	CLR 300           ;> C2 2C err8
	CLR XYZ           ;> 00 00 err8
	CLR EA            ;> C2 AF
	CPL C             ;> B3
	CPL A             ;> F4
	SETB A            ;> 00 err1
	SETB              ;> 00 err1
	SETB CY           ;> D2 D7
	RR A,B            ;> 00 err1
	RR A              ;> 03
	RR TI             ;> 00 00 err1
	RR XYZ            ;> 00 00 err8
	SWAP C            ;> 00 err1
	DA A              ;> D4
	ADD A,R0,R1       ;> 28
	ADD R0,A          ;> 00 err1
	ADDC A,#300       ;> 34 2C err31
	SUBB A,@R0        ;> 96
	ADD A,#HIGH(1234h) ;> 24 12
	MUL AB            ;> A4
	DIV AB,A          ;> 00 err1
	XCHD A,@R1        ;> D7
	XCHD A,R1         ;> 00 err1
	MOVC A,@A+PC      ;> 83
	MOVC A,@A+DPTR    ;> 93
	MOVC A,@R0        ;> 00 err1
	MOVX @DPTR,A      ;> F0
	MOVX A,@R1        ;> E3
	MOVX @R0,A        ;> F2
	MOVX A,R1         ;> 00 err1
	NOP X             ;> 00 err1
	RET               ;> 22
	RETI              ;> 32
	MOV C,P1.1        ;> A2 91
	MOV 20h.3,C       ;> 92 03
	MOV C,XYZ         ;> 00 00 err1
	MOV 30h,@R0       ;> 86 30
	MOV @R1,#7        ;> 77 07
	MOV @R1,R2        ;> 00 00 err1
	MOV R7,30h        ;> AF 30
	MOV 30h,R7        ;> 8F 30
	MOV 30h,#1        ;> 75 30 01
	MOV R0,#300       ;> 78 2C err13
	MOV A,#'0'        ;> 74 30
	MOV P1,A          ;> F5 90
	MOV R5,A          ;> FD
	MOV @R0,A         ;> F6
	MOV #1,A          ;> 00 00 err1
	MOV A,#LOW(1234h) ;> 74 34
