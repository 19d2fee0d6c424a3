; 05.05.2024 14:03:07

#cpu = 89S8253	; @12 MHz


; Initialisierung
orl TMOD, #2	; Timer 0 im 8-Bit Autoreload-Modus. 
; Die Überlauffrequenz des Timer 0 beträgt 4000 Hz, die Periodendauer 0,25 ms.
TH0 = #06h	; Reloadwert
setb TR0	; Timer 0 läuft.

end
; * * * Hauptprogramm Ende * * *
