; 05.05.2024 14:03:07

#cpu = 80C32	; @12 MHz


; Initialisierung

; Serieller Port
mov SCON, #40h	; Modus 1, asynchron, 10 Bit, Baudrate Timer 1/2 Überlauf
mov RCAP2L, #64h	; Reloadwerte für
mov RCAP2H, #FFh	; 2403,846 Baud
mov T2CON, #34h	; Timer 2 als Baudratengenerator, Timer 2 Run

end
; * * * Hauptprogramm Ende * * *
