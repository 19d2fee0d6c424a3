; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


; Initialisierung
; A/D-Wandler: Einzelkonvertierung, 
mov DAPR, #Ch	; Uref = 5 V, Ugnd = 3,75 V
mov ADDAT, a	; Konvertierung sofort starten

end
; * * * Hauptprogramm Ende * * *
