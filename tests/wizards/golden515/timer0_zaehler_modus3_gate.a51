; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


; Initialisierung
; Timer 0 wird als externer Ereigniszähler verwendet.
; Die Überlauffrequenz des Zähler 0 hängt vom Eingangssignal an T0  ab.
; Gate Control. High-Pegel an INT0: Zähler 0 läuft, Low-Pegel an INT0: Zähler 0 steht.
orl TMOD, # 0Fh	; Modus 3, zwei 8-Bit Timer oder Timer/Zähler
; Die Überlauffrequenz des Timer 1 beträgt 5208,333 Hz, die Periodendauer 0,192 ms.
setb TR1	; High-Byte Timer 0 läuft separat als 8-Bit Timer

end
; * * * Hauptprogramm Ende * * *
