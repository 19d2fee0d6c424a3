; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


; Initialisierung
; A/D-Wandler: kontinuierliche Konvertierung wählen, 
orl ADCON, #8h	; Analogeingang ist AIN 0, P6.0
mov DAPR, #C0h	; Uref = 3,75 V, Ugnd = 0 V

end
; * * * Hauptprogramm Ende * * *
