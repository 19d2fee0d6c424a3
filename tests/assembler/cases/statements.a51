; Anweisungen außerhalb des Befehlssatzes.
	cpu=TEST51
	end                ;> @0000 80 FE
	nop                ;> @0002 00
	end x              ;> 00 err32
	else x             ;> 00 err1
	exit x             ;> 00 err15
	for i,1            ;> 00 err32
	#   byte Zaehler   ;> 00 err29
	org 80h            ;>
	org 100h           ;>
	nop                ;> @0100 00
	org 40h            ;> err11
	nop                ;> @0040 00
	org nirgends       ;> err9 ?
	nop                ;> @0041 00
Init:                  ;> @0042
	Init               ;> @0042 11 42
	Spaeter            ;> 11 80
	movv a             ;> 00 00 err6 ?
	movv a,b           ;> 00 err1 ?
	or a,#1            ;> 00 err1 ?
	org 80h            ;>
Spaeter:
	org 800h
	Init               ;> 00 00 err5 ?
