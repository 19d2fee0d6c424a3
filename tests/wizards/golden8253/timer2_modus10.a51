; 05.05.2024 14:03:07

#cpu = 89S8253	; @24 MHz


; Initialisierung
; Timer 2:
; Timer 2 ist Taktgenerator. Das Signal wird an T2 ausgegeben. Er ist konfiguriert als 16-Bit Aufwärtszähler mit automatischer Nachladung aus den Reload-Registern bei Überlauf. Die Ausgabefrequenz beträgt 500000 Hz, die Periodendauer 0,002 ms.
T2MOD = #2h
RCAP2L = #F4h
RCAP2H = #FFh
setb TR2	; Timer 2 läuft.

end
; * * * Hauptprogramm Ende * * *
