; Textmakros
#cpu = 8032
#DEF LED {P1.0}
#DEF LADE(R,W) {MOV (R),#(W)}
#DEF ZWEI {NOP : NOP}
#DEF LED {P1.1}
#DEF AN {SETB LED}
#def keine klammern
        setb led
        LADE(R3, 10)
        ZWEI
        an
        db 'LED'
        LADE(R3)
#DEF SCHLEIFE {SCHLEIFE X}
        SCHLEIFE
        nop
