; Direktiven: Bereiche reservieren, Aufrufform, unbekannte Direktiven, Includes.
#EXCLUDE BYTE 70H-7FH   ;>
#BYTE Z
	mov a, Z            ;> E5 6F
#EXCLUDE BIT 7EH-7FH    ;>
#BIT F
	setb F              ;> D2 7D
; A variable at address 0 in the last row stays when a range is reserved after it.
#BYTE NULL = 0
#EXCLUDE BYTE 10H-11H
	mov a, NULL         ;> E5 00
#BIT B0 = 20H.0
#EXCLUDE BIT 20H.1-20H.2
	setb B0             ;> D2 00
#use lcall              ;>
	Unter               ;> 12 00 40
#USE BCALL              ;> err1
	Unter               ;> 12 00 40
#use acall
	Unter               ;> 11 40
#PART OF 'x.a51'        ;>
# BYTE	Zaehler         ;>
	mov a, Zaehler      ;> E5 6E
#   BYTE Zu             ;> err29
	nop : #USE BCALL    ;> 00 err1
	mov a,#1 : #DEF Q   ;> 74 01 err65
#include 'teil1.a51'    ;>
	mov a, #5           ;> 74 05
#include fehlt.a51      ;> err66 msg Include-Datei nicht gefunden:
#include selbst.a51
	org 40h
Unter:
	ret                 ;> @0040 22
;! file teil1.a51
	mov a, #1           ;> 74 01
#include teil2.a51
	mov a, #4           ;> 74 04
;! file teil2.a51
	mov a, #2           ;> 74 02
#include teil3.a51
	mov a, #3           ;> 74 03
;! file teil3.a51
	inc r2              ;> 0A
;! file selbst.a51
	dec r2              ;> 1A
#include selbst.a51     ;> err69 msg Include-Datei schließt sich selbst ein:
	dec r3              ;> 1B
