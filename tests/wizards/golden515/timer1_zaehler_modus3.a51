; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


; Initialisierung
; Timer 1 wird als externer Ereigniszähler verwendet.
; Zähler 1 ist gestoppt. Modus 3 ist für Zähler 1 nicht verfügbar.
orl TMOD, # 70h	; Modus 3, Zähler 1 steht.

end
; * * * Hauptprogramm Ende * * *
