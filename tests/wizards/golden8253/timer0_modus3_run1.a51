; 05.05.2024 14:03:07

#cpu = 89S8253	; @24 MHz


; Initialisierung
orl TMOD, #3	; Timer 0 (LSB) als 8-Bit Timer 0, Timer 0 (MSB) als 8-Bit Timer 1 in Modus 3. 
; Die Überlauffrequenz des Timer 0 beträgt 7812,5 Hz, die Periodendauer 0,128 ms.
; Die Überlauffrequenz des Timer 1 beträgt 7812,5 Hz, die Periodendauer 0,128 ms.
setb TR1	; High-Byte Timer 0 läuft separat als 8-Bit Timer

end
; * * * Hauptprogramm Ende * * *
