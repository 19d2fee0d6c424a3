; 05.05.2024 14:03:07

#cpu = 80C32	; @12 MHz


; Initialisierung

; Serieller Port
mov SCON, #40h	; Modus 1, asynchron, 10 Bit, Baudrate Timer 1/2 Überlauf
mov TMOD, #20h	; Timer 1 Autoreloadmodus
mov TH1, #F3h	; Reloadwert für Baudrate 2403,846
orl TMOD, #03h	; Timer 0 (LSB) als 8-Bit Timer 0, Timer 0 (MSB) als 8-Bit Timer 1 in Modus 3. 
; Die Überlauffrequenz des Timer 0 beträgt 3906,25 Hz, die Periodendauer 0,256 ms.
; Die Überlauffrequenz des Timer 1 beträgt 3906,25 Hz, die Periodendauer 0,256 ms.

end
; * * * Hauptprogramm Ende * * *
