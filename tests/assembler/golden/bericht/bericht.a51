; Bericht: offene Strukturen, Namensgleichheiten, unbenutzte Namen, Abschnitte
#cpu = 8032
#BYTE Zaehler, Frei
#WORD Wort, Puffer
#BIT Flagge, Merker
#CONST Grenze = 10, Start = 0
#BYTE Grenze = 20H, Wort = 21H
#DEF WARTE {NOP : NOP}
#DEF LADE(R,W) {MOV (R),#(W)}
#include hilfe.a51
Start:
        mov Zaehler, #Grenze
        setb Flagge
        mov a, Wort
        WARTE
        LADE(R7, 3)
        if a = #1 then
        for r2 = #5
        loop
        nop
Ende:
