; 05.05.2024 14:03:07

#cpu = 80C552	; @16 MHz


; Initialisierung
mov PWMP, #1Eh	; Die Wiederholfrequenz beträgt 1012,018 Hz, die Periodendauer 0,988 ms.
mov PWM0, #80h	; PWM0: Low-Zeit = 496 µs, High-Zeit = 492,1 µs
mov PWM1, #FFh	; PWM1: Low-Zeit = 988,1 µs, High-Zeit = 0 µs

end
; * * * Hauptprogramm Ende * * *
