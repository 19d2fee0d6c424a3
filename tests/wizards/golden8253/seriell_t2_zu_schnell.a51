; 05.05.2024 14:03:07

#cpu = 89S8253	; @24 MHz


; Initialisierung

; Serieller Port
SCON = #40h	; Modus 1, asynchron, 10 Bit, Baudrate Timer 1/2 Überlauf
RCAP2L = #FFh	; Reloadwerte für
RCAP2H = #FFh	; 750000 Baud
T2CON = #34h	; Timer 2 als Baudratengenerator, Timer 2 Run

end
; * * * Hauptprogramm Ende * * *
