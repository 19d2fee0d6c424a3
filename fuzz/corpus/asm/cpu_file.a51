#cpu = f1
	mov P1,#1
	setb TI
	ljmp RESET

%%
VECTOR
RESET 0000
SFR
P1 90
ACC E0
BIT
TI 99
