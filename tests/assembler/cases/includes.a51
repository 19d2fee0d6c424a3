; Eingeschlossene Dateien: Verschachtelung, leere Datei, #INCLUDE als letzte Zeile.
	nop                ;> @0000 00
	#include a.a51
	inc a              ;> @0005 04
	#include leer.a51
	#include c.a51
;! file a.a51
	inc r0             ;> @0001 08
	#include b.a51
	inc r2             ;> @0003 0A
	#include c.a51
;! file b.a51
	inc r1             ;> @0002 09
;! file leer.a51
;! file c.a51
	rl a               ;> @0004 23 23
