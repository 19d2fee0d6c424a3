; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


; Initialisierung
; Serieller Port 1, Modus A, 9-Bit
mov S1CON, #30h	; Multicontrollerkommunikation unterstützen  Datenempfang freigeben 
mov S1RELL, #F3h	; 57692 Baud
mov S1RELH, #3h

end
; * * * Hauptprogramm Ende * * *
