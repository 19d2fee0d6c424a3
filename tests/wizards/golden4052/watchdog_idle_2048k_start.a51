; 05.05.2024 14:03:07

#cpu = 89LP4052	; @20 MHz


; Initialisierung

; Watchdog
WDTCON = #F0h	; Time Out 102,4 ms = 2048000 Takte, Watchdog Timer im Idle Modus abschalten
WDTRST = #1Eh: WDTRST = #E1h	; Watchdog Start
setb EA	; globale Interruptfreigabe

; * * * Hauptprogramm Start * * *
loop
	clr EA: WDTRST = #1Eh: WDTRST = #E1h: setb EA	; Watchdog Feed
end loop
; * * * Hauptprogramm Ende * * *
