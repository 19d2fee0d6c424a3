#include f1.a51

%%
#include f2.a51
#include f2.a51
#include f2.a51
#include f2.a51
#include f2.a51
#include f2.a51

%%
#include f3.a51
#include f3.a51
#include f3.a51
#include f3.a51
#include f3.a51
#include f3.a51

%%
#include f4.a51
#include f4.a51
#include f4.a51
#include f4.a51
#include f4.a51
#include f4.a51

%%
	nop
	nop
