        dec r2
#include inc/selbst.a51
        dec r3
