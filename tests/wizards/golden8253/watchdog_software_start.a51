; 05.05.2024 14:03:07

#cpu = 89S8253	; @24 MHz


; Initialisierung

; Watchdog
WDTCON = #63h
	; Time Out Periode: 64 ms = 128000 Takte
	; Watchdog ist im Idle-Modus eingeschaltet.
	; Resetausgabe am Reset-Pin bei Watchdog Reset
	; Watchdog ist im Software-Modus.
	; Watchdog ist gestartet.
setb EA	; globale Interruptfreigabe

; * * * Hauptprogramm Start * * *
loop
	clr EA: WDTRST = #1Eh: WDTRST = #E1h: setb EA	; Watchdog Feed
end loop
; * * * Hauptprogramm Ende * * *
