// The German texts of the 8052 layer (serial page with two baud generators, Timer 2
// page, Timer 2 row of the interrupt page), as Windows-1252 bytes.
#pragma once

namespace tavrin::wizards::texte {

// ---- tabs and interrupt row
inline constexpr const char* TabTimer2 = "Timer 2";
// Caption of row 5 of the interrupt page, the row from which the Timer 2 section reads whether its
// interrupt is enabled.
inline constexpr const char* ICheck1Timer2 = "Timer 2 Interrupt";

// ---- serial page, two baud generators
inline constexpr const char* UOption1_52[4] = {
    "Modus 0, synchron, 8 Bit, Baudrate fosc/12",
    "Modus 1, asynchron, 10 Bit, Baudrate Timer 1/2 \334berlauf",
    "Modus 2, asynchron, 11 Bit, Baudrate fosc/64 oder /32",
    "Modus 3, asynchron, 11 Bit, Baudrate Timer 1/2 \334berlauf",
};
// The caption states the rule UOption1_Click applies to this box: on the 8052, SMOD doubles the
// rate derived from Timer 1 and the mode 2 rate, but not one derived from Timer 2.
inline constexpr const char* UCheck4_52 = "Baudratenverdopplung (nur bei Timer 1 oder im Modus 2 m\366glich)";
inline constexpr const char* ULabel1_52 = "Baudratengenerator";
// Names the row of UCombo1; "Senden:" names the row of UCombo2. Both labels stay when a single
// rate box stands midway between the rows.
inline constexpr const char* ULabel3_52 = "Empfang:";
inline constexpr const char* ULabel4_52 = "Senden:";
// The order is part of the logic: the list index is compared with 0 for Timer 1 and 1 for Timer 2,
// and enters the calculation of the direction option. Swapping the entries would swap the timers.
inline constexpr const char* Generatoren[2] = {"Timer 1", "Timer 2"};
// A plain notice without a choice, shown when the port is switched on while both timers are in own
// use.
inline constexpr const char* Modi13BeideTimer =
    "Die Modi 1 und 3 stehen nicht zur Verf\374gung, weil Timer 1 und Timer 2 f\374r andere Zwecke verwendet "
    "werden.\r\nGeben Sie einen dieser Timer frei.";
// A question in which Yes ends the user's own use of Timer 1. No sends both generators to Timer 2,
// or drops the timer-clocked modes if that is in own use too.
inline constexpr const char* Timer1AlsBaudgenerator =
    "Timer 1 wird bereits f\374r andere Zwecke verwendet.\r\n Soll diese Verwendung aufgehoben werden und "
    "m\366chten Sie Timer 1 als Baudratengenerator benutzen?";
// The same question for Timer 2; here a No turns to Timer 1.
inline constexpr const char* Timer2AlsBaudgenerator =
    "Timer 2 wird bereits f\374r andere Zwecke verwendet.\r\n Soll diese Verwendung aufgehoben werden und "
    "m\366chten Sie Timer 2 als Baudratengenerator benutzen?";
// Asked from the other side, when "Timer 1 verwenden" is ticked while the port claims the timer.
// Yes switches the port off, No unticks the box again.
inline constexpr const char* SeriellMitTimer1 =
    "Der serielle Port erzeugt seine Baudrate mit Timer 1.\r\nM\366chten Sie diese Zuordnung aufheben?";
// Worded like `SeriellMitTimer1`: Yes means giving the assignment up, not keeping it.
inline constexpr const char* Timer2Baudgenerator =
    "Timer 2 wird bereits als Baudratengenerator verwendet.\r\nM\366chten Sie diese Zuordnung aufheben?";

// ---- Timer 2 page
inline constexpr const char* T2Check0 = "Timer 2 verwenden";
inline constexpr const char* T2Command1 = "Freqenz vorgeben";
// On the 8052 a falling edge at T2EX sets EXF2 only while EXEN2 is set, and EXF2 shares the
// interrupt vector with the overflow flag TF2.
inline constexpr const char* T2Check1 = "T2EX-Eingang als externen Interrupt verwenden (negative Flanke setzt EXF2)";
// The position is the option index that the serial page computes from its generators as 2 *
// receive + send - 1, so the order must stay.
inline constexpr const char* T2Option1[3] = {"Senden", "Empfang", "Senden + Empfang"};
inline constexpr const char* T2Text1Start = "Timer 2 wird nicht verwendet.\r\n";
// In the order of the fields T2Text2 to T2Text5: TL2, TH2, RCAP2L, RCAP2H.
inline constexpr const char* T2Label[4] = {"Timer 2 Low-Byte", "Timer 2 High-Byte", "Reload Register Low",
                                           "Reload Register High"};
inline constexpr const char* T2HexfeldTipp = "Hexzahl zwischen 00 und FF";
// The fourteen Timer 2 modes (the 80C52 lists ten of them) and their descriptions.
inline constexpr const char* T2Modi[14] = {
    "16-Bit Timer",
    "Timer, Autoreload-Modus",
    "Aufw\344rts-/Abw\344rtstimer, T2EX gesteuert, Autoreload-Modus",
    "Timer, Autoreload und extern getriggerter Reload  (T2EX)",
    "Timer, Capture-Modus extern getriggert (T2EX)",
    "16-Bit Z\344hler",
    "Z\344hler, Autoreload-Modus",
    "Aufw\344rts-/Abw\344rtsz\344hler, T2EX gesteuert, Autoreload-Modus",
    "Z\344hler, Autoreload und extern getriggerter Reload  (T2EX)",
    "Z\344hler, Capture-Modus extern getriggert (T2EX)",
    "Taktgenerator, Taktausgabe an T2",
    "Baudratengenerator, Taktquelle = Osziillator",
    "Baudratengenerator, Taktquelle = externes Signal an T2",
    "Baudratengenerator + Baudausgabe an T2, Taktquelle = Oszillator",
};
// Parallel to `T2Modi`: the mode table reads both arrays with the same index. Adjacent literals
// join into one entry, so a lost comma would merge two descriptions, shift those after it and
// leave a null pointer at the end. The umlauts are octal because such an escape ends after three
// digits; a hexadecimal one would swallow the "be" of "\334berlauf".
inline constexpr const char* T2Beschreibung[14] = {
    "Timer 2 ist ein 16-Bit Aufw\344rtsz\344hler.",
    "Timer 2 ist ein 16-Bit Aufw\344rtsz\344hler mit automatischer Nachladung aus den Reload-Registern bei "
    "\334berlauf.",
    "Timer 2 ist ein 16-Bit Aufw\344rts-/Abw\344rtsz\344hler. Die Z\344hlrichtung wird \374ber den Eingang T2EX "
    "gesteuert (1 = aufw\344rts, 0 = abw\344rts). Als Aufw\344rtsz\344hler wird er bei \334berlauf aus den "
    "Reload-Registern automatisch nachgeladen, als Abw\344rtsz\344hler wird sein Inhalt mit den Reload-Registern "
    "verglichen. Bei Gleichheit wird er mit dem Wert FFFFh beschrieben.",
    "Timer 2 ist ein 16-Bit Aufw\344rtsz\344hler mit automatischer Nachladung aus den Reload-Registern bei "
    "\334berlauf oder bei negativer Flanke am Eingang T2EX.",
    "Timer 2 ist ein 16-Bit Aufw\344rtsz\344hler. Eine negative Flanke am Eingang T2EX bewirkt, dass der "
    "Z\344hlerstand in die RCAP2-Register geschrieben wird.",
    "Z\344hler 2 ist ein 16-Bit Ereignisz\344hler. Das Taktsignal stammt vom Eingang T2.",
    "Z\344hler 2 ist ein 16-Bit Ereignisz\344hler. Das Taktsignal stammt vom Eingang T2. Bei \334berlauf wird der "
    "Z\344hler mit dem Inhalt der Reload-Register nachgeladen.",
    "Z\344hler 2 ist ein 16-Bit Aufw\344rts-/Abw\344rts-Ereignisz\344hler. Das Taktsignal stammt vom Eingang T2. "
    "Bei \334berlauf wird der Z\344hler mit dem Inhalt der Reload-Register nachgeladen. Die Z\344hlrichtung wird "
    "\374ber den Eingang T2EX gesteuert (1 = aufw\344rts, 0 = abw\344rts). Als Aufw\344rtsz\344hler wird er bei "
    "\334berlauf aus den Reload-Registern automatisch nachgeladen, als Abw\344rtsz\344hler wird sein Inhalt mit den "
    "Reload-Registern verglichen. Bei Gleichheit wird der Z\344hler mit FFFFh beschrieben.",
    "Z\344hler 2 ist ein 16-Bit Aufw\344rtsz\344hler mit automatischer Nachladung aus den Reload-Registern bei "
    "\334berlauf oder bei negativer Flanke am Eingang T2EX. Das Taktsignal stammt vom Eingang T2.",
    "Z\344hler 2 ist ein 16-Bit Aufw\344rtsz\344hler. Eine negative Flanke am Eingang T2EX bewirkt, dass der "
    "Z\344hlerstand in die RCAP2-Register geschrieben wird. Das Taktsignal stammt vom Eingang T2.",
    "Timer 2 ist Taktgenerator. Das Signal wird an T2 ausgegeben. Er ist konfiguriert als 16-Bit "
    "Aufw\344rtsz\344hler mit automatischer Nachladung aus den Reload-Registern bei \334berlauf.",
    "",
    "Die Baudrate h\344ngt von der Eingangsfrequenz an T2 ab.",
    "",
};
// Takes the place of entry 12 in the ten-mode list of the 80C52; the list of fourteen keeps the
// shorter text.
inline constexpr const char* T2BaudT2_8052 =
    "Die Baudrate h\344ngt von der Eingangsfrequenz an T2 und den Reload-Registern ab.";

// ---- Timer 2 descriptions written by the generator
inline constexpr const char* T2NichtAktiviert = "Timer 2 ist nicht aktiviert.";
inline constexpr const char* T2AlsBaudgenerator = "Timer 2 wird als Baudratengenerator verwendet.";
// Ends with a space so that one of the two sentences below, each starting with "Dieses", can
// follow directly.
inline constexpr const char* T2exVerwendet =
    "Sie verwenden den Eingang T2EX als zus\344tzlichen externen Interrupt. Eine negative Flanke an T2EX setzt "
    "das Bit EXF2. ";
// Fits an enabled Timer 2 interrupt; the next text is the counterpart that still asks for it to be
// enabled.
inline constexpr const char* T2exLoestAus = "Dieses l\366st den Timer 2 Interrupt aus.";
inline constexpr const char* T2exKannAusloesen =
    "Dieses kann den Timer 2 Interrupt ausl\366sen. Geben Sie dazu den Timer 2 Interrupt frei.";
inline constexpr const char* T2exMoeglich =
    "Sie k\366nnen den Eingang T2EX als zus\344tzlichen externen Interrupt verwenden. Dieser verwendet den "
    "Interruptvektor des Timer 2.";
// Starts with a space because it continues a sentence that ends without one, as `T2exMoeglich`
// does.
inline constexpr const char* T2InterruptFreigeben = " Geben Sie dazu den Timer 2 Interrupt frei.";

}  // namespace tavrin::wizards::texte
