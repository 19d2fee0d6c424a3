; 05.05.2024 14:03:07

#cpu = 89S8253	; @24 MHz


; Initialisierung

; Watchdog
WDTCON = #E4h: WDTRST = #1Eh: WDTRST = #E1h
	; Time Out Periode: 1024 ms = 2048000 Takte
	; Watchdog ist im Idle-Modus eingeschaltet.
	; Resetausgabe am Reset-Pin bei Watchdog Reset
	; Watchdog ist im Hardware-Modus.
	; Watchdog ist gestartet.

; * * * Hauptprogramm Start * * *
loop
	WDTRST = #1Eh: WDTRST = #E1h	; Watchdog Feed
end loop
; * * * Hauptprogramm Ende * * *
