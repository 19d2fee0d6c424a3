; Beispiel für asm51run: ein kleines Programm mit einem Fehler.
	cpu 8052
	ljmp Start
	org 30h
Start:	; Einsprung
	mov a,#'A'
	mov dptr,#Tabelle
Schleife:
	djnz r7,Schleife
	ljmp nirgends
Tabelle:
	end
