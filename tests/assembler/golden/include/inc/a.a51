; a: erste Ebene
        mov a, #2
#INCLUDE inc/b.a51
        mov a, #4
