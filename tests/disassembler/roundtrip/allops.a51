; Every defined 8051 opcode once, with labels where jumps meet instructions.
#cpu = 8032
L0000h:
	nop
ajmp L0000h
L0003h:
ljmp L0003h
	rr a
	inc a
	inc P1
	inc @r0
	inc @r1
	inc r0
	inc r1
	inc r2
	inc r3
	inc r4
	inc r5
	inc r6
	inc r7
L0014h:
jbc P1.3, L0014h	; Hier
acall L0000h
lcall L0100h
	rrc a
	dec a
	dec 7Fh
	dec @r0
	dec @r1
	dec r0
	dec r1
	dec r2
	dec r3
	dec r4
	dec r5
	dec r6
	dec r7
jb EA, L002Dh
L002Dh:
ajmp L0100h
ret
	rl a
	add a, #FFh	; 255d = 'ÿ'
	add a, 7Fh
	add a, @r0
	add a, @r1
	add a, r0
	add a, r1
	add a, r2
	add a, r3
	add a, r4
	add a, r5
	add a, r6
	add a, r7
jnb 21h.2, L0042h
L0042h:
acall L0100h
reti
	rlc a
	addc a, #41h	; 65d = 'A'
	addc a, SP
	addc a, @r0
	addc a, @r1
	addc a, r0
	addc a, r1
	addc a, r2
	addc a, r3
	addc a, r4
	addc a, r5
	addc a, r6
	addc a, r7
L0054h:
jc L0054h	; Hier
ajmp 0200h
	orl 30h, a
	orl ACC, #3Bh	; 59d = ';'
	orl a, #41h	; 65d = 'A'
	orl a, SP
	orl a, @r0
	orl a, @r1
	orl a, r0
	orl a, r1
	orl a, r2
	orl a, r3
	orl a, r4
	orl a, r5
	orl a, r6
	orl a, r7
L006Bh:
jnc L006Bh	; Hier
acall 0200h
	anl 30h, a
	anl ACC, #3Bh	; 59d = ';'
	anl a, #41h	; 65d = 'A'
	anl a, SP
	anl a, @r0
	anl a, @r1
	anl a, r0
	anl a, r1
	anl a, r2
	anl a, r3
	anl a, r4
	anl a, r5
	anl a, r6
	anl a, r7
L0082h:
jz L0082h	; Hier
ajmp 0300h
	xrl 30h, a
	xrl ACC, #3Bh	; 59d = ';'
	xrl a, #41h	; 65d = 'A'
	xrl a, SP
	xrl a, @r0
	xrl a, @r1
	xrl a, r0
	xrl a, r1
	xrl a, r2
	xrl a, r3
	xrl a, r4
	xrl a, r5
	xrl a, r6
	xrl a, r7
L0099h:
jnz L0099h	; Hier
acall 0300h
	orl c, CY
	jmp @a+dptr
	mov a, #22h	; 34d = '"'
	mov PSW, #00h	; 0d
	mov @r0, #3Bh	; 59d = ';'
	mov @r1, #41h	; 65d = 'A'
	mov r0, #FFh	; 255d = 'ÿ'
	mov r1, #22h	; 34d = '"'
	mov r2, #00h	; 0d
	mov r3, #3Bh	; 59d = ';'
	mov r4, #41h	; 65d = 'A'
	mov r5, #FFh	; 255d = 'ÿ'
	mov r6, #22h	; 34d = '"'
	mov r7, #00h	; 0d
sjmp L00BBh
L00BBh:
ajmp 0400h
	anl c,21h.2
	movc a, @a+pc
	div ab
	mov PSW, P1
	mov 30h, @r0
	mov ACC, @r1
	mov P1, r0
	mov 30h, r1
	mov ACC, r2
	mov P1, r3
	mov 30h, r4
	mov ACC, r5
	mov P1, r6
	mov 30h, r7
	mov dptr, #1234h
acall 0400h
	mov TI, c
	movc a, @a+dptr
	subb a, #22h	; 34d = '"'
	subb a, 30h
	subb a, @r0
	subb a, @r1
	subb a, r0
	subb a, r1
	subb a, r2
	subb a, r3
	subb a, r4
	subb a, r5
	subb a, r6
	subb a, r7
	orl c, /2Fh.7
ajmp 0500h
	mov c, CY
	inc dptr
	mul ab
	mov @r0, PSW
	mov @r1, SP
	mov r0, 7Fh
	mov r1, PSW
	mov r2, SP
L0100h:
	mov r3, 7Fh
	mov r4, PSW
	mov r5, SP
	mov r6, 7Fh
	mov r7, PSW
	anl c,/CY
acall 0500h
	cpl P1.3
	cpl c
cjne a, #41h, L0114h	; 65d = 'A'
L0114h:
cjne a, 7Fh, L0114h	; Hier
cjne @r0, #00h, L011Ah	; 0d
L011Ah:
cjne @r1, #22h, L011Ah	; 34d, Hier = '"'
cjne r0, #FFh, L0120h	; 255d = 'ÿ'
L0120h:
cjne r1, #41h, L0120h	; 65d, Hier = 'A'
cjne r2, #3Bh, L0126h	; 59d = ';'
L0126h:
cjne r3, #00h, L0126h	; 0d, Hier
cjne r4, #22h, L012Ch	; 34d = '"'
L012Ch:
cjne r5, #FFh, L012Ch	; 255d, Hier = 'ÿ'
cjne r6, #41h, L0132h	; 65d = 'A'
L0132h:
cjne r7, #3Bh, L0132h	; 59d, Hier = ';'
	push PSW
ajmp 0600h
	clr CY
	clr c
	swap a
	xch a, PSW
	xch a, @r0
	xch a, @r1
	xch a, r0
	xch a, r1
	xch a, r2
	xch a, r3
	xch a, r4
	xch a, r5
	xch a, r6
	xch a, r7
	pop ACC
acall 0600h
	setb 2Fh.7
	setb c
	da a
L0151h:
djnz SP, L0151h	; Hier
	xchd a, @r0
	xchd a, @r1
L0156h:
djnz r0, L0156h	; Hier
L0158h:
djnz r1, L0158h	; Hier
L015Ah:
djnz r2, L015Ah	; Hier
L015Ch:
djnz r3, L015Ch	; Hier
L015Eh:
djnz r4, L015Eh	; Hier
L0160h:
djnz r5, L0160h	; Hier
L0162h:
djnz r6, L0162h	; Hier
L0164h:
djnz r7, L0164h	; Hier
	movx a, @dptr
ajmp 0700h
	movx a, @r0
	movx a, @r1
	clr a
	mov a, ACC
	mov a, @r0
	mov a, @r1
	mov a, r0
	mov a, r1
	mov a, r2
	mov a, r3
	mov a, r4
	mov a, r5
	mov a, r6
	mov a, r7
	movx @dptr, a
acall 0700h
	movx @r0, a
	movx @r1, a
	cpl a
	mov SP, a
	mov @r0, a
	mov @r1, a
	mov r0, a
	mov r1, a
	mov r2, a
	mov r3, a
	mov r4, a
	mov r5, a
	mov r6, a
	mov r7, a
