; Deklarationen und RAM-Belegung
#cpu = 8032
#BYTE X, Y
#WORD W1
#BYTE C
#EXCLUDE BYTE 70H-79H
#BYTE Z
#BIT F1, F2
#BIT LED = P1.0, G = FOO
#BIT F = 20H.3
#CONST N = 10, M = 'a'
#CONST N = 1
#CONST K
#BYTE ACC
#BYTE Puffer = 30H, my var
#BYTE Puffer = 31H
#WORD X = 50H
#CONST Schleife = 5
#EXCLUDE BIT 20H.0-20H.2
#BIT F3
# BYTE	Zaehler
#WORD W2 = 40H
        mov X, #N
        mov Y, #M
        setb F1
        setb LED
        mov a, W1
        mov Puffer, a
Schleife:
        sjmp Schleife
Unbenutzt:
        nop
