; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


; Initialisierung
; Serieller Port 1, Modus B, 8-Bit
mov S1CON, #90h	;  Datenempfang freigeben 
mov S1RELL, #D9h	; 19230 Baud
mov S1RELH, #3h

end
; * * * Hauptprogramm Ende * * *
