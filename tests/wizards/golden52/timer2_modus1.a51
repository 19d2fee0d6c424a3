; 05.05.2024 14:03:07

#cpu = 80C32	; @12 MHz


; Initialisierung
; Timer 2:
; Timer 2 ist ein 16-Bit Aufwärtszähler mit automatischer Nachladung aus den Reload-Registern bei Überlauf. Die Überlauffrequenz beträgt 15,25879 Hz, die Periodendauer 65,536 ms.
setb TR2	; Timer 2 läuft.

end
; * * * Hauptprogramm Ende * * *
