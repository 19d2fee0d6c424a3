; 05.05.2024 14:03:07

#cpu = 89S53	; @24 MHz


ajmp Initialisierung

Timer 2:	; Timer 2 Interrupt
	ajmp Timer 2 Interrupt

Initialisierung:
; Timer 2:
; Timer 2 ist Taktgenerator. Das Signal wird an T2 ausgegeben. Er ist konfiguriert als 16-Bit Aufwärtszähler mit automatischer Nachladung aus den Reload-Registern bei Überlauf. Die Ausgabefrequenz beträgt 91,55273 Hz, die Periodendauer 10,92267 ms.
mov T2CON, # 8h	; T2EX-Eingang als externen Interrupt verwenden (negative Flanke setzt EXF2)
mov T2MOD, # 2h
setb TR2	; Timer 2 läuft.

; Interrupts
setb ET2	; Timer 2 Interrupt freigeben

end
; * * * Hauptprogramm Ende * * *

Timer 2 Interrupt:
	; Befehle . .
	clr EXF2
reti
