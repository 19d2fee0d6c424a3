; 05.05.2024 14:03:07

#cpu = 89S8253	; @24 MHz


; Initialisierung
; Timer 2:
; Timer 2 ist ein 16-Bit Aufwärtszähler. Die Überlauffrequenz beträgt 30,51758 Hz, die Periodendauer 32,768 ms.
T2CON = #1h
setb TR2	; Timer 2 läuft.

end
; * * * Hauptprogramm Ende * * *
