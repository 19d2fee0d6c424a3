; 05.05.2024 14:03:07

#cpu = 80C31	; @12 MHz


; Initialisierung
; Timer 0 wird als externer Ereigniszähler verwendet.
; Die Überlauffrequenz des Zähler 0 hängt vom Eingangssignal an T0  ab.
orl TMOD, # 07h	; Modus 3, zwei 8-Bit Timer oder Timer/Zähler
; Die Überlauffrequenz des Timer 1 beträgt 3906,25 Hz, die Periodendauer 0,256 ms.

end
; * * * Hauptprogramm Ende * * *
