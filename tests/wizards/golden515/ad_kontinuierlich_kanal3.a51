; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


; Initialisierung
; A/D-Wandler: kontinuierliche Konvertierung wählen, 
orl ADCON, #Bh	; Analogeingang ist AIN 3, P6.3

end
; * * * Hauptprogramm Ende * * *
