; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


; Initialisierung

end
; * * * Hauptprogramm Ende * * *

Shift left:	; Wertübergabe in den Registern r0 (LSB) bis r3 (MSB)
	MD0 = r0: MD1 = r1: MD2 = r2: MD3 = r3
	mov ARCON, #7
	nop: nop	; Berechnung abwarten
	r0 = MD0: r1 = MD1: r2 = MD2: r3 = MD3
ret

Shift right:	; Wertübergabe in den Registern r0 (LSB) bis r3 (MSB)
	MD0 = r0: MD1 = r1: MD2 = r2: MD3 = r3
	mov ARCON, #45
	nop: nop: nop	; Berechnung abwarten
	r0 = MD0: r1 = MD1: r2 = MD2: r3 = MD3
ret
