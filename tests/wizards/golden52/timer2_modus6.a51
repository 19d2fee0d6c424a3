; 05.05.2024 14:03:07

#cpu = 80C32	; @12 MHz


; Initialisierung
; Timer 2:
; Zähler 2 ist ein 16-Bit Aufwärtszähler mit automatischer Nachladung aus den Reload-Registern bei Überlauf oder bei negativer Flanke am Eingang T2EX. Das Taktsignal stammt vom Eingang T2.
mov T2CON, # Ah
setb TR2	; Timer 2 läuft.

end
; * * * Hauptprogramm Ende * * *
