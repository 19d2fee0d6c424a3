	cpu 8032
#DEF SENDE(X) {mov a,(X) : acall Sende}
#DEF TXLN {SENDE(#13) : SENDE(#10)}
#DEF ENDE {0}
#BYTE Wert
	nop : SENDE(#1) : SENDE(Wert)
L1: TXLN
	SENDE : SENDE(R3) : acall Sende
	mov a,#HIGH(Tab) : db 'Hallo:', ENDE
Sende:
	mov SBUF,a
Tab:
	ret
