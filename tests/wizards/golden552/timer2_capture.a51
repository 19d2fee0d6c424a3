; 05.05.2024 14:03:07

#cpu = 80C552	; @16 MHz


; Initialisierung
; Timer 2: Externer Ereigniszähler, Takt vom Eingang T2. Timer 2 mit einer positiven Flanke an RT2 (P1.5) auf 0000 setzen
mov TM2CON, #23h
mov CTCON, #9h	; Timer 2 wird in das Capture-Register geschrieben mit positiver Flanke an CT0I, negativer Flanke an CT1I

end
; * * * Hauptprogramm Ende * * *
