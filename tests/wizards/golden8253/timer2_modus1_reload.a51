; 05.05.2024 14:03:07

#cpu = 89S8253	; @24 MHz


; Initialisierung
; Timer 2:
; Timer 2 ist ein 16-Bit Aufwärtszähler mit automatischer Nachladung aus den Reload-Registern bei Überlauf. Die Überlauffrequenz beträgt 10000 Hz, die Periodendauer 0,1 ms.
RCAP2L = #38h
RCAP2H = #FFh
setb TR2	; Timer 2 läuft.

end
; * * * Hauptprogramm Ende * * *
