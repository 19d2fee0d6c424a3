; 05.05.2024 14:03:07

#cpu = 89S53	; @24 MHz


; Initialisierung
; Timer 2:
; Zähler 2 ist ein 16-Bit Ereigniszähler. Das Taktsignal stammt vom Eingang T2. Bei Überlauf wird der Zähler mit dem Inhalt der Reload-Register nachgeladen.
mov T2CON, # 2h
mov RCAP2L, # 9Ch
mov RCAP2H, # FFh
setb TR2	; Timer 2 läuft.

end
; * * * Hauptprogramm Ende * * *
