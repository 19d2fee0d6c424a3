; Include-Dateien, drei tief
        mov a, #1
#include 'inc/a.a51'
        mov a, #5
#include fehlt.a51
#include inc\selbst.a51
        nop
#include inc\c.a51
