; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


; Initialisierung
; Timer 2 läuft als externer Ereigniszähler. Das Taktsignal stammt vom Eingang T2.
mov T2CON, #2h

end
; * * * Hauptprogramm Ende * * *
