; DB und DW: Bytes, Woerter, Texte, Bereichsmeldungen, Formatfehler.
	org 100h
	db 1, 2, 3          ;> @0100 01 02 03
	dw 1234H            ;> 34 12
	dw 'AB'             ;> 41 00 42 00
	db 'A,B'            ;> 41 2C 42
	db 'a b'            ;> 61 20 62
	db 0ffh, 'ok'       ;> FF 6F 6B
	db 5'A'             ;> 35 41
	db 'It''s'          ;> 49 74 73
	db ''               ;> @0117
	db 300              ;> 2C msg ; Fehler: 300 > FFh
	dw 70000            ;> 70 11 msg ; 70000 > FFFFh
	db 0-1              ;> FF
	dw 0-300            ;> D4 FF
	db foo              ;> 42
	db bar              ;> 23 msg ; Fehler: bar > FFh
	dw bar, foo         ;> 23 01 42 00
	db hier, hier       ;> @0123 23 24 msg ; Fehler: hier > FFh
	db                  ;>
	db 1,2,             ;> 01 02
	db 1,,2             ;> 01 00 02 err7 ? msg  nicht erkannt.
	db nix              ;> 00 err7 ? msg nix nicht erkannt.
	db nix+1            ;> 00 err7 ?
	db 1,'AB'C          ;> 01 err19
	db 'AB              ;> 41 42 err19
	db 'A;B'            ;> 41 err19
	db 10/0             ;> 00 err40
	org 42h             ;> err11
foo:
	org 123h
bar:
