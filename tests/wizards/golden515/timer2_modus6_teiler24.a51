; 05.05.2024 14:03:07

#cpu = C515	; @16 MHz


; Initialisierung
; Timer 2 läuft mit T2 = 1 als 16-Bit-Timer im extern getriggerten Reloadmodus (T2EX), mit T2 = 0 steht der Timer. Die Überlauffrequenz und die Periodendauer hängen von den externen Signalen an T2EX und vom Reloadwert ab. Frequenzteiler = 24
mov T2CON, #9Bh
mov CRCL, #34h

end
; * * * Hauptprogramm Ende * * *
