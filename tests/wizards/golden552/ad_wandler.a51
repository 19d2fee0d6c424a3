; 05.05.2024 14:03:07

#cpu = 80C552	; @16 MHz


; Initialisierung
; A/D-Wandler
mov ADCON, #Bh	; Startbefehl durch die Software, A/D-Wandler sofort starten, Eingang für A/D-Wandler =  ADC3 (P5.3) 

end
; * * * Hauptprogramm Ende * * *
