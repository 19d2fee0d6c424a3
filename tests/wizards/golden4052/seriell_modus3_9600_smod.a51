; 05.05.2024 14:03:07

#cpu = 89LP4052	; @20 MHz


; Initialisierung

; Serieller Port
SCON = #C0h	; Modus 3, asynchron, 11 Bit, Baudrate = Timer 1 Überlauf
orl PCON, #80h	; Baudratenverdoppelung
; Timer 1
TL1 = #7Eh: TH1 = #FFh: RL1 = #7Eh: RH1 = #FFh	; Reloadwerte für 9615,385 Baud
TMOD = #10h	; Timer 1 16-Bit Autoreloadmodus
setb TR1	; Timer 1 läuft.


end
; * * * Hauptprogramm Ende * * *
