; 05.05.2024 14:03:07

#cpu = 89LP4052	; @20 MHz


; Initialisierung
; I/O Port 1
P1M0 = #FEh: P1M1 = #01h
	; AIN0, P1.0: Output: Push.Pull
	; AIN1, P1.1: Input Only (High Impedance)
	; P1.2: Input Only (High Impedance)
	; P1.3: Input Only (High Impedance)
	; SS, P1.4: Input Only (High Impedance)
	; MOSI, P1.5: Input Only (High Impedance)
	; MISO, P1.6: Input Only (High Impedance)
	; SCK, P1.7: Input Only (High Impedance)

; I/O Port 3
P3M1 = #01h
	; RXD, P3.0: Output: Open Drain
	; TXD, P3.1: Input Only (High Impedance)
	; INT0, P3.2: Input Only (High Impedance)
	; INT1, P3.3: Input Only (High Impedance)
	; T0, P3.4: Input Only (High Impedance)
	; T1, P3.5: Input Only (High Impedance)
	; SYSCLK, P3.7: Input Only (High Impedance)



end
; * * * Hauptprogramm Ende * * *
