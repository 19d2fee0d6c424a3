; 05.05.2024 14:03:07

#cpu = 89LP4052	; @20 MHz


; Initialisierung
WDTRST = #1Eh: WDTRST = #E1h	; Watchdog Start, Time Out 0,8 ms = 16000 Takte

; * * * Hauptprogramm Start * * *
loop
	WDTRST = #1Eh: WDTRST = #E1h	; Watchdog Feed
end loop
; * * * Hauptprogramm Ende * * *
