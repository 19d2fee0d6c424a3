; 05.05.2024 14:03:07

#cpu = 80C32	; @12 MHz


; Initialisierung

; Serieller Port
mov SCON, #40h	; Modus 1, asynchron, 10 Bit, Baudrate Timer 1/2 Überlauf
mov TMOD, #20h	; Timer 1 Autoreloadmodus
mov TH1, #F3h	; Reloadwert für Baudrate 4807,692
setb TR1	; Timer 1 Start
orl PCON, #80h	; Bit SMOD für Baudratenverdoppelung setzen

end
; * * * Hauptprogramm Ende * * *
