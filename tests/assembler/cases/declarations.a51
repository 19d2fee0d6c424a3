; Deklarationen mit und ohne Adresse, Konstanten und ihre Meldungen.
	cpu 8032
#BYTE X, Y              ;>
	mov a, X            ;> E5 7F
	mov a, Y            ;> E5 7E
#BYTE my var            ;>
	mov a, myvar        ;> E5 7D
#BIT F1, F2
	setb F1             ;> D2 7F
	setb F2             ;> D2 7E
#BIT LED = P1.0         ;>
	setb LED            ;> D2 90
#BIT F = 20H.3
	setb F              ;> D2 03
#BIT G = FOO            ;> err50 msg ungültige Bitbezeichnung FOO
	setb G              ;> D2 00
#BIT F1                 ;> err54 msg Bit 'F1' ist bereits definiert
#BIT F1 = 20H.0         ;> err56 msg Bit 'F1' ist bereits definiert
#CONST N = 10, M = 'a'
	mov a, #N           ;> 74 0A
	mov a, #M           ;> 74 41
#CONST K                ;> err53 msg falsche Konstantendeklaration (= fehlt)
#CONST N = 1            ;> err52 msg Konstante 'N' ist bereits definiert
	mov a, #N           ;> 74 0A
#BYTE ACC               ;> err57 msg 'ACC' ist ein Spezialfunktionsregister.
#BYTE ACC = 30H         ;>
#WORD ACC               ;> err60 msg SFR 'ACC' hat denselben Namen.
#WORD W = 30H, W = 30H  ;>
#BYTE BB = 31H
#BYTE BB = 32H          ;> err59 msg Mehrfachdefinition von 'BB'
	mov a, BB           ;> E5 31
#BYTE A1, A1            ;> err58 msg Mehrfachdefinition von 'A1'
#WORD W1                ;>
#WORD W1                ;> err61 msg Word 'W1' ist bereits definiert
	mov a, W1           ;> E5 7A
#BYTE Z = SPAETER       ;> err51 msg Zahl nicht erkannt: SPAETER
#BYTE SPAETER = 40H
#BYTE V = 1+            ;> err39
#CONST BIG = 99999999999, DANACH = 1
	mov a, #DANACH      ;> err1 ?
;! box Sub: Kolbex, Quelltext: BIG = 99999999999, DANACH = 1,
