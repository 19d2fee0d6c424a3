; 05.05.2024 14:03:07

#cpu = 89S53	; @24 MHz


; Initialisierung
; Timer 2:
; Timer 2 ist Taktgenerator. Das Signal wird an T2 ausgegeben. Er ist konfiguriert als 16-Bit Aufwärtszähler mit automatischer Nachladung aus den Reload-Registern bei Überlauf. Die Ausgabefrequenz beträgt 10000 Hz, die Periodendauer 0,1 ms.
mov T2MOD, # 2h
mov RCAP2L, # A8h
mov RCAP2H, # FDh
setb TR2	; Timer 2 läuft.

end
; * * * Hauptprogramm Ende * * *
