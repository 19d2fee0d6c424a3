; 05.05.2024 14:03:07

#cpu = 80C32	; @12 MHz


; Initialisierung
; Timer 2:
; Timer 2 ist ein 16-Bit Aufwärtszähler mit automatischer Nachladung aus den Reload-Registern bei Überlauf. Die Überlauffrequenz beträgt 5000 Hz, die Periodendauer 0,2 ms.
mov RCAP2L, # 38h
mov RCAP2H, # FFh
setb TR2	; Timer 2 läuft.

end
; * * * Hauptprogramm Ende * * *
