; 05.05.2024 14:03:07

#cpu = 80C552	; @25,6 MHz


ajmp Initialisierung

Timer 0:	; Timer 0 Interrupt
ajmp Timer 0 Interrupt

S1:	; I²C Interrupt
ajmp I²C Interrupt

Initialisierung:
; I²C-Bus
mov S1CON, #64h	; ENS1 = 1, I²C-Taktrate im Mastermodus ist 100 kHz. Startbedingung ausgeben (setzt Bit STA), Slave-Modus erlauben (setzt Bit AA)
mov S1ADR, #FFh	; Slave-Adresse ist 7Fh, General Call Adresse akzeptieren

; Interrupts
setb ET0	; Timer 0 Interrupt freigeben
setb ES1	; I²C Interrupt freigeben

end
; * * * Hauptprogramm Ende * * *

Timer 0 Interrupt:
	; Befehle ...
reti

I²C Interrupt:
	; I2C-Service-Routine fuer SIO1, gesteuert durch den Status in S1STA
	; Master: sendet die Adresse aus r2, dann r3 Bytes ab @r0 (Registerbank 3)
	; Slave:  legt empfangene Bytes ab @r1 ab und sendet Bytes ab @r0
	push PSW
	push ACC
	mov PSW, #18h	; Registerbank 3 fuer die Zeiger r0 und r1
	mov a, S1STA
	cjne a, #08h, IICStat10
	; 08h, 10h: Startbedingung gesendet, Slave-Adresse mit R/W ausgeben
	mov S1DAT, r2
	clr STA
	sjmp IICFertig
IICStat10:
	cjne a, #10h, IICStat18
	mov S1DAT, r2
	clr STA
	sjmp IICFertig
IICStat18:
	cjne a, #18h, IICStat28
	; 18h: Adresse quittiert, erstes Datenbyte senden
	mov a, @r0
	mov S1DAT, a
	inc r0
	sjmp IICFertig
IICStat28:
	cjne a, #28h, IICStat20
	; 28h: Datenbyte quittiert, weiter senden oder Stoppbedingung
	djnz r3, IICWeiter
	setb STO
	sjmp IICFertig
IICWeiter:
	mov a, @r0
	mov S1DAT, a
	inc r0
	sjmp IICFertig
IICStat20:
	cjne a, #20h, IICStat30
	; 20h, 30h, 48h: keine Quittung, Stoppbedingung ausgeben
	setb STO
	sjmp IICFertig
IICStat30:
	cjne a, #30h, IICStat38
	setb STO
	sjmp IICFertig
IICStat38:
	cjne a, #38h, IICStat48
	; 38h: Arbitrierung verloren, Start erneut versuchen, sobald der Bus frei ist
	setb STA
	sjmp IICFertig
IICStat48:
	cjne a, #48h, IICStat60
	setb STO
	sjmp IICFertig
IICStat60:
	cjne a, #60h, IICStat80
	; 60h, 70h: als Slave-Empfaenger angesprochen, Bytes quittieren
	setb AA
	sjmp IICFertig
IICStat80:
	cjne a, #80h, IICStatA0
	; 80h, 90h: Datenbyte empfangen und quittiert
	mov a, S1DAT
	mov @r1, a
	inc r1
	setb AA
	sjmp IICFertig
IICStatA0:
	cjne a, #0A0h, IICStatA8
	; A0h: Stopp oder wiederholter Start als Slave
	setb AA
	sjmp IICFertig
IICStatA8:
	cjne a, #0A8h, IICStatB8
	; A8h, B8h: als Slave-Sender angesprochen oder Byte quittiert, naechstes Byte senden
	mov a, @r0
	mov S1DAT, a
	inc r0
	setb AA
	sjmp IICFertig
IICStatB8:
	cjne a, #0B8h, IICStatC0
	mov a, @r0
	mov S1DAT, a
	inc r0
	setb AA
	sjmp IICFertig
IICStatC0:
	; C0h, C8h und alle uebrigen Zustaende: in den nicht adressierten Slave-Modus
	clr STA
	clr STO
	setb AA
IICFertig:
	clr SI	; Interruptanforderung loeschen, SIO1 arbeitet weiter
	pop ACC
	pop PSW
reti
