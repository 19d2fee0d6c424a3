; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz
#Byte Exponent
#Bit Watchdog Reset

ajmp Initialisierung

Timer 0:	; Timer 0 Interrupt
	ajmp Timer 0 Interrupt

Initialisierung:
clr Watchdog Reset
mov a, IP0
if bit acc.6 then
	mov IP0, #0
	setb Watchdog Reset
end if

; Interrupts
setb ET0	; Timer 0 Interrupt freigeben

end
; * * * Hauptprogramm Ende * * *

Timer 0 Interrupt:
	; Befehle ...
reti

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
