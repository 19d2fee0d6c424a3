; 05.05.2024 14:03:07

#cpu = 80C31	; @12 MHz


; Initialisierung
orl TMOD, # 03h	; Timer 0 (LSB) als 8-Bit Timer 0, Timer 0 (MSB) als 8-Bit Timer 1 in Modus 3. 
; Die Überlauffrequenz des Timer 0 beträgt 3906,25 Hz, die Periodendauer 0,256 ms.
; Die Überlauffrequenz des Timer 1 beträgt 3906,25 Hz, die Periodendauer 0,256 ms.
mov TL0, # 10h
setb TR0	; Timer 0 läuft.
setb TR1	; High-Byte Timer 0 läuft separat als 8-Bit Timer

end
; * * * Hauptprogramm Ende * * *
