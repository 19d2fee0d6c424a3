; 05.05.2024 14:03:07

#cpu = 89S8253	; @24 MHz


; Initialisierung
; Timer 0 wird als externer Ereigniszähler verwendet.
; Die Überlauffrequenz des Zähler 0 hängt vom Eingangssignal an T0  ab.
; Gate Control. High-Pegel an INT0: Zähler 0 läuft, Low-Pegel an INT0: Zähler 0 steht.
orl TMOD, #13	; Modus 1, 16-Bit Zähler
setb TR0	; Timer 0 läuft.
; Timer 1 wird als externer Ereigniszähler verwendet.
; Die Überlauffrequenz des Zähler 1 hängt vom Eingangssignal an T1  ab.
; Gate Control. High-Pegel an INT1: Zähler 1 läuft, Low-Pegel an INT1: Zähler 1 steht.
orl TMOD, #D0h	; Modus 1, 16-Bit Zähler
TL1 = #12h
setb TR1	; Timer 1 läuft.

end
; * * * Hauptprogramm Ende * * *
