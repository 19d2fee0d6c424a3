; FOR- und LOOP-Strukturen, ihre Ausgänge und Zuweisungen.
	cpu=TEST51
	FOR R7=#10               ;> @0000 7F 0A
	IF A=#0 THEN EXIT FOR    ;> @0002 60 03
	NOP                      ;> @0004 00
	NEXT                     ;> @0005 DF FB
	org 10h
	LOOP WHILE A>#0          ;> @0010 60 05
	DEC A                    ;> @0012 14
	IF BITC THEN EXIT LOOP   ;> @0013 40 02
	END LOOP                 ;> @0015 80 F9
	LOOP                     ;>
	INC R0                   ;> @0017 08
	UNTIL R0=#8              ;> @0018 B8 08 FC
; Zähler: Register ohne Startwert, direkte Adresse, Startwert aus dem Speicher.
	org 30h
	for r7                   ;>
	nop                      ;> @0030 00
	next                     ;> DF FD
	for 30h=#5               ;> 75 30 05
	next x                   ;> D5 30 FD
	for r6=10                ;> AE 0A
	for r5=#2                ;> 7D 02
	exit for                 ;> 80 02
	next                     ;> DD FC
	exit for                 ;> 80 02
	next                     ;> DE F6
	for 300                  ;> err4 ?
	next                     ;> D5 2C FD
; Erneut übersetzte Zeilen behalten ihre Sprünge, öffnen keine Ebene und melden nichts Neues.
	org 50h
	loop                     ;>
	inc r0                   ;> @0050 08
	until r0=#300            ;> B8 2C FC err13 ?
	for r7=spaeter           ;> AF 67
	nop
	next                     ;> DF FD
	loop
	if r2=#300 then exit loop  ;> @0059 BA 2C 02 80 03 err13 ?
	nop
	end loop                 ;> 80 F8
	loop while a=spaeter     ;> @0061 B5 67 03
	nop
	end loop                 ;> 80 FA
spaeter:                     ;> @0067
	loop
	if a=danach then exit loop     ;> @0067 B5 75 02 80 09
	if r2=#danach then exit loop   ;> BA 75 02 80 04
	if r2=20h then exit loop       ;> 00 02 err1 ?
	end loop                 ;> 80 F2
danach:                      ;> @0075
; Zwei LOOPs nacheinander; EXIT LOOP in einem IF-Block verlässt die Schleife.
	org 80h
	loop while a>#0          ;> @0080 60 04
	exit loop                ;> 80 02
	end loop                 ;> 80 FA
	loop                     ;>
	if a=#0 then             ;> @0086 70 02
	exit loop                ;> 80 03
	end if
	nop                      ;> @008A 00
	end loop                 ;> 80 F9
	loop while bit 21h.0     ;> @008D 30 08 07
	if r2=#5 then exit loop  ;> BA 05 02 80 02
	until a=#0               ;> 70 F6
; Sprung bei wahrer Bedingung; THEN darf fehlen.
	org 0A0h
	loop                           ;>
	if a=#0 then exit loop         ;> @00A0 60 0E
	if a>#0 then exit loop         ;> 70 0C
	if bit c then exit loop        ;> 40 0A
	if notbitc then exit loop      ;> 50 08
	if bit 21h.0 then exit loop    ;> 20 08 05
	if not bit 21h.0 exit loop     ;> 30 08 02
	end loop                       ;> 80 F0
	org 0C0h
	loop                     ;>
	exit loop,,3             ;> @00C0 80 02
	end loop                 ;> 80 FC
	org 300h
; Fehlplatziert.
	next                     ;> @0300 00 00 00 err23
	until a=#0               ;> 00 00 err24
	end loop                 ;> 00 00 err24
	exit for                 ;> 80 00 err26
	exit loop                ;> 80 00 err27
	if bitc then exit for    ;> 40 00 err26
	if a=#9 then exit loop   ;> B4 09 02 80 09 err27
	loop x                   ;> 00 err20
	loop while               ;> 00 err20
	loop                     ;>
	until                    ;> 00 00 err20
	for a=#5                 ;> 74 05 err63 msg ungültige Operandenkombination
	next                     ;> 00 00 00 err23
	for r7=#1,2              ;> 00 err32
	exit x                   ;> 00 err15 ?
; Zuweisungen.
	org 400h
	R7 = #10                 ;> @0400 7F 0A
	A = R0                   ;> E8
	DPTR = #1234H            ;> 90 12 34
	A = 5                    ;> E5 05
	a = #5                   ;> 74 05
	C = ACC.7                ;> A2 E7
	ACC.0 = C                ;> 92 E0
	A = #300                 ;> 74 2C err31 ?
