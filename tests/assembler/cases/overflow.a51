; Ein Wert, der in kein Byte passt, beendet den Lauf mit der Fehlermeldung.
;! fails Fehler Nummer 6 wurde ausgelöst von Tavrin
;! fails Überlauf
;! fails Sub: Kolbex
	nop
	mov a,#0-300
