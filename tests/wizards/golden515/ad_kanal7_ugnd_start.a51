; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


; Initialisierung
; A/D-Wandler: Einzelkonvertierung, 
orl ADCON, #7h	; Analogeingang ist AIN 7, P6.7
mov DAPR, #1h	; Uref = 5 V, Ugnd = 0,3125 V
mov ADDAT, a	; Konvertierung sofort starten

end
; * * * Hauptprogramm Ende * * *
