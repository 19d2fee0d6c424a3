; 05.05.2024 14:03:07

#cpu = 80C31	; @11,0592 MHz


; Initialisierung

; Serieller Port
mov SCON, # E0h	; Modus 3, asynchron, 9 Bit, Baudrate Timer 1 Überlauf, Multicontroller Kommunikation unterstützen.
mov TMOD, # 20h	; Timer 1 Autoreloadmodus
mov TH1, # FDh	; Reloadwert für Baudrate 19200
setb TR1	; Timer 1 Start
orl PCON, # 80h	; Bit SMOD für Baudratenverdoppelung setzen

end
; * * * Hauptprogramm Ende * * *
