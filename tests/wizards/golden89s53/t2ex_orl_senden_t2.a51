; 05.05.2024 14:03:07

#cpu = 89S53	; @24 MHz


; Initialisierung

; Serieller Port
mov SCON, # 40h	; Modus 1, asynchron, 10 Bit, Baudrate Timer 1/2 Überlauf

; Baudrate für Empfang mit Timer 1 erzeugen.
mov TMOD, # 20h	; Timer 1 Autoreloadmodus
mov TH1, # FDh	; Reloadwert für Baudrate 20833,33
setb TR1	; Timer 1 Start

; Baudrate für Senden mit Timer 2 erzeugen:
mov RCAP2L, # D9h	; Reloadwerte für
mov RCAP2H, # FFh	; 19230,77 Baud
mov T2CON, # 14h	; Timer 2 als Baudratengenerator für Senden, Timer 2 Run
orl T2CON, # 8	; T2EX-Eingang als externen Interrupt verwenden (negative Flanke setzt EXF2)

end
; * * * Hauptprogramm Ende * * *
