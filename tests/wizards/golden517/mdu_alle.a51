; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz
#Byte Exponent

; Initialisierung

end
; * * * Hauptprogramm Ende * * *

32div16:	; Dividend r0 (LSB) bis r3 (MSB), Divisor r4 (LSB) und r5 (MSB)
	MD0 = r0: MD1 = r1: MD2 = r2: MD3 = r3: MD4 = r4: MD5 = r5
	for r0 = #3: next	; Berechnung abwarten
	r0 = MD0: r1 = MD1: r2 = MD2: r3 = MD3: r4 = MD4: r5 = MD5
ret

16div16:	; Dividend in r0/r1 (LSB/MSB), Divisor in r2/r3 (LSB/MSB)
	MD0 = r0: MD1 = r1: MD4 = r2: MD5 = r3
	for r0 = #2: next	; Berechnung abwarten
	r0 = MD0: r1 = MD1: r2 = MD4: r3 = MD5	; Ergebnis in r0 bis r3
ret

16mul16:	; Wertübergabe in den Registern r0 (LSB), r1 (MSB) und r2 (LSB), r3 (MSB)
	MD0 = r0: MD4 = r2: MD1 = r1: MD5 = r3
	for r0 = #2: next	; Berechnung abwarten
	r0 = MD0: r1 = MD1: r2 = MD2: r3 = MD3
ret

Normalisierung:	; Wertübergabe in den Registern r0 (LSB) bis r3 (MSB)
	MD0 = r0: MD1 = r1: MD2 = r2: MD3 = r3
	mov ARCON, #0
	for r0 = #3: next	; Berechnung abwarten
	r0 = MD0: r1 = MD1: r2 = MD2: r3 = MD3
	mov Exponent, ARCON: anl Exponent, #1Fh
ret

Shift left:	; Wertübergabe in den Registern r0 (LSB) bis r3 (MSB)
	MD0 = r0: MD1 = r1: MD2 = r2: MD3 = r3
	mov ARCON, #1
	nop	; Berechnung abwarten
	r0 = MD0: r1 = MD1: r2 = MD2: r3 = MD3
ret

Shift right:	; Wertübergabe in den Registern r0 (LSB) bis r3 (MSB)
	MD0 = r0: MD1 = r1: MD2 = r2: MD3 = r3
	mov ARCON, #33
	nop	; Berechnung abwarten
	r0 = MD0: r1 = MD1: r2 = MD2: r3 = MD3
ret
