	cpu 8032
#DEF W {7}
	nop : #DEF LADE(R,W) {mov ( R ),#( W )}
Marke: #DEF L2(R,W) {mov (R),#(W)} : #DEF K {mov a,#'}' : nop}
#DEF ZW {SENDE(#'a) : nop}
#DEF Z {nop} nop
	LADE(R3,9) : L2(R4,W) : K
	mov a,#'{' : nop
Marke:
	ret
