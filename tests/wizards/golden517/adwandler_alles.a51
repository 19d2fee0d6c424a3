; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


; Initialisierung
; A/D-Wandler: kontinuierliche Konvertierung wählen, Konvertierung mit negativer Flanke an ADST (P6.0) starten
orl ADCON0, #28h
mov ADCON1, #8Bh	; Analogeingang ist AIN 11, P8.3
mov ADDATL, a	; Konvertierung sofort starten 

end
; * * * Hauptprogramm Ende * * *
