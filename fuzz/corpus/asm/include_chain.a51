#include f1.a51
	nop

%%
	inc a
#include f2.a51
	dec a

%%
	inc a
#include f3.a51
	dec a

%%
	inc a
#include f4.a51
	dec a

%%
	inc a
#include f5.a51
	dec a

%%
	inc a
#include f6.a51
	dec a

%%
	inc a
#include f7.a51
	dec a

%%
	inc a
#include f8.a51
	dec a

%%
	inc a
#include f9.a51
	dec a

%%
	inc a
#include f10.a51
	dec a

%%
	inc a
#include f11.a51
	dec a

%%
	inc a
#include f12.a51
	dec a

%%
	inc a
#include f13.a51
	dec a

%%
	inc a
#include f14.a51
	dec a

%%
	inc a
#include f15.a51
	dec a

%%
	inc a
#include f16.a51
	dec a

%%
	inc a
#include f17.a51
	dec a

%%
	inc a
#include f18.a51
	dec a

%%
	inc a
#include f19.a51
	dec a

%%
	inc a
#include f20.a51
	dec a

%%
	nop
