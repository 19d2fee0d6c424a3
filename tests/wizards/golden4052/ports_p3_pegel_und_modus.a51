; 05.05.2024 14:03:07

#cpu = 89LP4052	; @20 MHz


; Initialisierung
; I/O Port 3
P3M0 = #BFh: P3 = #DFh
	; RXD, P3.0: Input Only (High Impedance)
	; TXD, P3.1: Input Only (High Impedance)
	; INT0, P3.2: Input Only (High Impedance)
	; INT1, P3.3: Input Only (High Impedance)
	; T0, P3.4: Input Only (High Impedance)
	; T1, P3.5: Input Only (High Impedance)
	; SYSCLK, P3.7: Input Only (High Impedance)



end
; * * * Hauptprogramm Ende * * *
