; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


; Initialisierung
; Serieller Port 0
mov SCON, # 40h	; Modus 1, asynchron, 8 Bit
setb BD	; verwendet den Baudratengenerator, Baudrate = 6410 Baud
orl TMOD, # 10h	; Timer 1 als 16-Bit Timer. 
; Die Überlauffrequenz des Timer 1 beträgt 20,34505 Hz, die Periodendauer 49,152 ms.
mov TH1, # 12h
setb TR1	; Timer 1 läuft.

end
; * * * Hauptprogramm Ende * * *
