; 05.05.2024 14:03:07

#cpu = 80C31	; @12 MHz


; Initialisierung
; Timer 0 wird als externer Ereigniszähler verwendet.
; Die Überlauffrequenz des Zähler 0 hängt vom Eingangssignal an T0  ab.
; Gate Control. High-Pegel an INT0: Zähler 0 läuft, Low-Pegel an INT0: Zähler 0 steht.
orl TMOD, # 0Dh	; Modus 1, 16-Bit Zähler

end
; * * * Hauptprogramm Ende * * *
