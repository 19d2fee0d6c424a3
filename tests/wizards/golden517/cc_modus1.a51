; 05.05.2024 14:03:07

#cpu = C517	; @24 MHz


; Initialisierung
setb T2CM
mov CCH1, #ABh
mov CCL1, #5h
; CC1-Register: Compare-Modus 1, CC2-Register: Capture bei positiver Flanke an CC2/P1.2
mov CCEN, #18h

end
; * * * Hauptprogramm Ende * * *
