; 05.05.2024 14:03:07

#cpu = 80C31	; @12 MHz


; Initialisierung
; Timer 1 wird als externer Ereigniszähler verwendet.
; Die Überlauffrequenz des Zähler 1 hängt vom Eingangssignal an T1  ab.
orl TMOD, # 50h	; Modus 1, 16-Bit Zähler

end
; * * * Hauptprogramm Ende * * *
