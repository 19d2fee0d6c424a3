; 05.05.2024 14:03:07

#cpu = 89S53	; @24 MHz


ajmp Initialisierung

Timer 2:	; Timer 2 Interrupt
	ajmp Timer 2 Interrupt

Initialisierung:
; Timer 2:
; Zähler 2 ist ein 16-Bit Aufwärts-/Abwärts-Ereigniszähler. Das Taktsignal stammt vom Eingang T2. Bei Überlauf wird der Zähler mit dem Inhalt der Reload-Register nachgeladen. Die Zählrichtung wird über den Eingang T2EX gesteuert (1 = aufwärts, 0 = abwärts). Als Aufwärtszähler wird er bei Überlauf aus den Reload-Registern automatisch nachgeladen, als Abwärtszähler wird sein Inhalt mit den Reload-Registern verglichen. Bei Gleichheit wird der Zähler mit FFFFh beschrieben.
mov T2CON, # 2h
mov T2MOD, # 1h
setb TR2	; Timer 2 läuft.

; Interrupts
setb ET2	; Timer 2 Interrupt freigeben

end
; * * * Hauptprogramm Ende * * *

Timer 2 Interrupt:
	; Befehle . .
	clr TF2
reti
