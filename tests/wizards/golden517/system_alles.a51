; System, 05.05.2024 14:03:07

#cpu = C517	; @24 MHz
#Bit Watchdog Reset, Oszillator Watchdog Reset
#use LCALL

; Initialisierung
clr a	; Variablenbereich löschen
mov r0, # 20h
loop
	mov @r0, a
	inc r0
until r0 = # 80h
clr Watchdog Reset
mov a, IP0
if bit acc.6 then
	mov IP0, #0
	setb Watchdog Reset
end if
clr Oszillator Watchdog Reset
if bit acc.7 then
	mov IP0, #0
	setb Oszillator Watchdog Reset
end if
mov SP, # 89h	; Stackbeginn
orl PSW, # 10h	; Registerbank 2
setb CLK	; Systemtakt ausgeben

end
; * * * Hauptprogramm Ende * * *
