; Textmakros: Ersetzung, Argumente, doppelte und fehlerhafte Definitionen.
	cpu 8032
#DEF LED {P1.0}         ;>
	setb led            ;> D2 90
#DEF WERT {#10}
	mov a,WERT          ;> 74 0A
#DEF ZWEI {NOP : NOP}
	ZWEI                ;> 00 00
#DEF LADE(R,W) {MOV (R),#(W)}
	LADE(R3, 10)        ;> 7B 0A
; Was vor dem Aufruf steht, bleibt: hier der Aufruf von L1.
L1: LADE(R4,1)          ;> 11 2A 7C 01
; Zu wenige Argumente: der Aufruf bleibt stehen, seine Zeile meldet err67.
	LADE(R3)            ;> 00 00 err67 msg Argumente fehlen
#DEF SENDE(X) {MOV SBUF,(X)}
	SENDE               ;> 00 00 err67
	nop : SENDE         ;> 00 00 00 err67
	LADE(R3) : LADE(R4,1) ;> 00 00 7C 01 err67
#DEF Y {1}
	mov a,#'Y'          ;> 74 59
	mov a,#Y            ;> err1 ?
	mov a,Y             ;> E5 01
#DEF LED {P1.1}         ;> err64 msg doppelte Definition
	setb LED            ;> D2 90
#DEF X P1.2             ;> err65 msg es fehlen {}
; Text zwischen Hochkommas bleibt, wie er geschrieben ist; '' ist 0.
#DEF S(X) {mov a,(X)}
	S(#' ')             ;> 74 20
	S(#')') : S(#',')   ;> 74 29 74 2C
	S(#'')              ;> 74 00
; Ein unvollständiger Kopf meldet sich in seiner Zeile, ohne Meldungsfenster.
#DEF K)B(C) {nop}       ;> err6 ?
#DEF K(X {nop}          ;> err6 ?
	K(1)                ;> 00 00 err6 ?
#DEF SCHLEIFE {SCHLEIFE X}
	SCHLEIFE            ;> err70 msg Makro ersetzt sich endlos selbst
	nop                 ;> 00
;! report 1 Label:
L1:
