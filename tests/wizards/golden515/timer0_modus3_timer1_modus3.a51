; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


; Initialisierung
orl TMOD, # 03h	; Timer 0 (LSB) als 8-Bit Timer 0, Timer 0 (MSB) als 8-Bit Timer 1 in Modus 3. 
; Die Überlauffrequenz des Timer 0 beträgt 5208,333 Hz, die Periodendauer 0,192 ms.
; Die Überlauffrequenz des Timer 1 beträgt 5208,333 Hz, die Periodendauer 0,192 ms.
setb TR0	; Timer 0 läuft.
setb TR1	; High-Byte Timer 0 läuft separat als 8-Bit Timer
orl TMOD, # 30h	; Timer 1 Modus 3, d.h. Timer 1 steht. 
setb TR1	; Timer 1 läuft.

end
; * * * Hauptprogramm Ende * * *
