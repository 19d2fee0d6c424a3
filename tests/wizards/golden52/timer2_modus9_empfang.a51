; 05.05.2024 14:03:07

#cpu = 80C32	; @12 MHz


; Initialisierung
; Timer 2:
; Timer 2 wird als Baudratengenerator für Empfang verwendet. Die Baudrate hängt von der Eingangsfrequenz an T2 und den Reload-Registern ab.
mov T2CON, # 22h
setb TR2	; Timer 2 läuft.

end
; * * * Hauptprogramm Ende * * *
