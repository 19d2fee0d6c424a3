#include f1.a51
	nop

%%
	mov a,#1
#include f2.a51

%%
#include f3.a51
	inc a

%%
#include f4.a51
#include f3.a51

%%
#include f1.a51
#include f4.a51
L:
	sjmp L
