; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


; Initialisierung
; A/D-Wandler: Einzelkonvertierung, Start per Software
mov ADCON1, #80h	; Analogeingang ist AIN 0, P7.0

end
; * * * Hauptprogramm Ende * * *
