; 05.05.2024 14:03:07

#cpu = 89LP4052	; @20 MHz


; Initialisierung
; Timer 1
TL1 = #01h
	; Timer 1 wird als externer Ereigniszähler verwendet.
	; Die Überlauffrequenz des Zählers 1 hängt vom Eingangssignal an T1  ab.
	; Zähler 1 steht. Modus 3 ist für Zähler 1 nicht verfügbar.
TMOD = #70h


end
; * * * Hauptprogramm Ende * * *
