; DB- und DW-Tabellen
Start:
        db 1, 2, 3
        dw 1234H, 'AB'
        db 'A,B', 'a b'
        db 300
        dw 70000
        db 0-1, 0ffh, 'ok'
        db hier, hier
        db 'It''s'
        db
        db 1,,2
        db 1,'AB'C
        db 'A;B'
        db Ende, Ende+1
        dw Start
        org 40h
Werte:
        db 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19
        db 20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38,39
Ende:
        ljmp Start
