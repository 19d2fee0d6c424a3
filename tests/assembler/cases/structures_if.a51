; IF-Strukturen: Kette mit ELSEIF und ELSE, Bedingungen, EXIT IF, THENRET.
	cpu=TEST51
	IF A=#0 THEN             ;> @0000 70 03
	NOP                      ;> @0002 00
	ELSEIF A>#0 THEN         ;> @0003 80 06 60 03
	NOP                      ;> @0007 00
	ELSE                     ;> @0008 80 01
	NOP                      ;> @000A 00
	END IF                   ;>
; Bedingungen, jeweils mit END IF direkt dahinter (Sprungweite 00).
	org 20h
	if a=#0 then             ;> @0020 70 00
	end if
	if a>#0                  ;> 60 00
	end if
	if bit c then            ;> 50 00
	end if
	if not bit c then        ;> 40 00
	end if
	if bit 21h.0 then        ;> 30 08 00
	end if
	if notbit 21h.0 then     ;> 20 08 00
	end if
	if bit acc.7 then        ;> 30 E7 00
	end if
	if a=#00 then            ;> B4 00 00
	end if
	if r3=#10 then           ;> BB 0A 00
	end if
	if @r1=#7 then           ;> B7 07 00
	end if
	if a=20h then            ;> B5 20 00
	end if
	if a=#'0' then           ;> B4 30 00
	end if
	if r3=20h then           ;> 00 20 00 err1 ?
	end if
	if a=#300 then           ;> B4 2C 00 err13 ?
	end if
	if a=300 then            ;> B5 2C 00 err4 ?
	end if
	if a>#5 then             ;> 00 00 err32
	end if
	if bit 30h.0 then        ;> 30 30 00 err8 ?
	end if
	if bit xyz then          ;> 30 08 00 err8 ?
	end if
; Ein Block mit nur END IF springt hinter den Block.
	org 100h
	if a=#0                  ;> @0100 70 00
	end if
	nop                      ;> @0102 00
; EXIT IF verlässt den umschließenden Block, die einzeilige Form den eigenen.
	org 200h
	IF A=#0 THEN             ;> @0200 70 06
	IF BITC THEN             ;> 50 03
	EXIT IF                  ;> 80 02
	NOP
	END IF
	NOP                      ;> @0207 00
	END IF
	NOP                      ;> @0208 00
	IF A=#0 THEN             ;> 70 07
	IF BITC THEN EXIT IF     ;> 40 05
	IF R2=#5 THEN EXIT IF    ;> BA 05 02 80 00
	END IF
	IF A=#0 THEN             ;> @0212 70 09
	if a=#1 then exitif      ;> B4 01 02 80 04
	endif                    ;> 00 00 err6 ?
	endif                    ;> 00 00 err6 ?
	END IF
; THENRET: Sprung über das folgende RET.
	org 300h
	IF A=#0 THENRET          ;> @0300 70 01 22
	if r1 = #3 then ret      ;> B9 03 01 22
	IF BIT ACC.0 THENRET     ;> 30 E0 01 22
; Ein EXIT mit dritter Angabe verlässt so viele Ebenen, auch drei.
	org 380h
	if a=#0                  ;> @0380 70 08
	if a=#1                  ;> B4 01 05
	if a=#2                  ;> B4 02 02
	exit if,,3               ;> 80 00
	end if
	end if
	end if
	nop                      ;> @038A 00
; Fehlplatziert.
	org 400h
	ELSE                     ;> @0400 err22
	END IF                   ;> err22
	ELSEIF A=#0              ;> @0400 00 00 err38
	EXIT IF                  ;> 80 00 err25
	IF A=#0                  ;> @0404 70 02
	ELSE                     ;> 80 02
	ELSE                     ;> 80 02 err35
	ELSEIF BITC              ;> 00 00 err37
	END IF
	IF A=#0                  ;> @040C 70 04
	EXIT IF                  ;> 80 00 err25
	ELSEIF A>#5              ;> 80 02 80 00 err32
	END IF
	else x                   ;> 00 err1 ?
	if a=#0                  ;> 70 00
