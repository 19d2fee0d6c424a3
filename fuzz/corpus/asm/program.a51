	cpu 8052
Start:	mov a,#'A'
	ljmp Weiter
Timer 0:
	djnz r7,hier : cjne a,#LOW(Start+1),Start
Weiter:	jb p1.0,Weiter
	db 1,2,'ab'
	end
