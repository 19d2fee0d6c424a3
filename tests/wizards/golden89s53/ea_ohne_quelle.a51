; 05.05.2024 14:03:07

#cpu = 89S53	; @24 MHz


; Initialisierung
setb EA	; globale Interruptfreigabe

end
; * * * Hauptprogramm Ende * * *
