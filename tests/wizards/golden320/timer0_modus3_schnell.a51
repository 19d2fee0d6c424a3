; 05.05.2024 14:03:07

#cpu = 80C320	; @25 MHz


; Initialisierung
; Dreifache Taktrate für Timer 0, 
; Dauer des MOVX-Befehls: 4 Takte = 160 ns
mov CKCON, #9h

orl TMOD, #03h	; Timer 0 (LSB) als 8-Bit Timer 0, Timer 0 (MSB) als 8-Bit Timer 1 in Modus 3. 
; Die Überlauffrequenz des Timer 0 beträgt 24414,06 Hz, die Periodendauer 0,04096 ms.
; Die Überlauffrequenz des Timer 1 beträgt 24414,06 Hz, die Periodendauer 0,04096 ms.
setb TR0	; Timer 0 läuft.
setb TR1	; High-Byte Timer 0 läuft separat als 8-Bit Timer

end
; * * * Hauptprogramm Ende * * *
