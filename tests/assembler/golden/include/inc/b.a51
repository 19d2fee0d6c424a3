; b: zweite Ebene
        mov r0, #3
#include inc\c.a51
        mov r1, #3
