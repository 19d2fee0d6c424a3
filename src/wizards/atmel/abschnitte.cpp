// The generator sections of the Atmel layer.
#include "wizards/atmel/abschnitte.h"

#include "runtime/numtext.h"
#include "wizards/atmel/bitsAtmel.h"
#include "wizards/atmel/seitenAtmel.h"
#include "wizards/atmel/texteAtmel.h"
#include "wizards/framework/dialoge.h"
#include "wizards/framework/felder.h"
#include "wizards/framework/prioritaeten.h"
#include "wizards/framework/seiten.h"
#include "wizards/framework/zahlen.h"

namespace tavrin::wizards {

using namespace platform;

namespace {

// Writes the sections of a generated assembler program, which append their lines to lauf.rumpf.
// ErzeugeBetriebssystem comes first, as it empties the body before writing its declarations;
// LcallVorn then puts its directive ahead of them. Vektortabelle decides lauf.vektoren, on which
// Interruptblock and Interruptroutinen depend. The timebase leaves its Timer 0 routine and polling
// blocks in the run, and Interruptroutinen and Hauptschleife insert them later. Box 0 of the
// interrupt page is the global enable; the sources start at box 1.
bool einer(const PrioritaetsSeite& s, const std::vector<int>& boxen) {
  for (int b : boxen)
    if (s.gewaehlt(b)) return true;
  return false;
}
}  // namespace

// ---- frame pieces

std::vector<Interruptquelle> atmelQuellen(const char* vektor, const char* routine, int box) {
  auto quelle = [](const char* v, const char* kommentar, const char* r, std::vector<int> boxen) {
    Interruptquelle q{v, kommentar, r};
    q.boxen = std::move(boxen);
    return q;
  };
  // The trigger boxes of an external interrupt exclude each other: one entry at most.
  return {
      quelle("EXTI0:", nullptr, "Externer Interrupt 0", {1, 2}),
      quelle("Timer 0:", nullptr, "Timer 0 Interrupt", {3}),
      quelle("EXTI1:", nullptr, "Externer Interrupt 1", {4, 5}),
      quelle("Timer 1:", nullptr, "Timer 1 Interrupt", {6}),
      quelle("SINT:", "Serieller Interrupt", "Serieller Interrupt", {7, 8}),
      quelle(vektor, nullptr, routine, {box}),
  };
}

void LcallVorn(AtmelLauf& lauf, bool lcall) {
  if (!lcall) return;
  // The body can only be appended to here, so its text is saved, the body emptied and the text put
  // back behind the directive.
  const std::string rest = lauf.rumpf.text();
  lauf.rumpf.clear();
  lauf.rumpf.zeile("#use LCALL").anhaengen(rest);
}

void Vektortabelle(AtmelLauf& lauf, const PrioritaetsSeite& seite, const std::vector<Interruptquelle>& quellen) {
  // The count starts at box 1, so the global enable alone produces no vectors. This must run
  // before Interruptblock and Interruptroutinen, which write nothing while the flag is false.
  lauf.vektoren = seite.irgendeineGewaehlt(1);
  Vektortabelle(lauf, benutzteQuellen(seite, quellen), "; Interruptvektoren");
}

// ---- interrupt block

std::vector<Freigabezeile> atmelFreigaben(Freigabezeile letzte) {
  // The serial port and SPI share one interrupt and therefore one priority, so both rows name
  // slider 4. SPI is enabled with orl, which sets bit 7 and leaves the rest of SPCR alone. The
  // umlauts are single ANSI bytes in octal, unlike the UTF-8 texts of the windows.
  return {
      {{1, 2}, "setb EX0", "; externen Interrupt 0 freigeben, Priorit\344t ", 0, 0},
      {{3}, "setb ET0", "; Timer 0 Interrupt freigeben, Priorit\344t ", 1},
      {{4, 5}, "setb EX1", "; externen Interrupt 1 freigeben, Priorit\344t ", 2, 1},
      {{6}, "setb ET1", "; Timer 1 Interrupt freigeben, Priorit\344t ", 3},
      {{7}, "setb ES", "; seriellen Interrupt freigeben, Priorit\344t ", 4},
      {{8}, "orl SPCR, #80h", "; SPI Interrupt freigeben, Priorit\344t ", 4},
      std::move(letzte),
  };
}

void Interruptblock(AtmelLauf& lauf, const PrioritaetsSeite& seite, const std::vector<Freigabezeile>& zeilen) {
  if (!lauf.vektoren) return;
  Programmtext& p = lauf.rumpf;
  p.leer().zeile("; Interrupts");
  for (const Freigabezeile& z : zeilen) {
    if (!einer(seite, z.boxen)) continue;
    p.zeile(z.befehl, "\t", z.kommentar, ansi(seite.IPLabel(z.regler).caption()));
    if (z.extern_ < 0) continue;
    const std::string n = dec(z.extern_), pin = z.extern_ == 0 ? " an P3.2" : " an P3.3";
    // The first box of an external interrupt stands for the low level. That case gets a comment
    // only, because the IT bit is 0 after a reset; the falling edge needs setb IT0 or setb IT1.
    if (seite.gewaehlt(z.boxen.front())) p.zeile("\t; Ausl\366ser: Low-Pegel", pin);
    else p.zeile("setb IT", n, "\t; Ausl\366ser: negative Flanke", pin);
  }
  // A register whose value is 0 is left out, as 0 is its state after a reset; if both are 0, no
  // line is written.
  const auto [ip, iph] = seite.registerwerte();
  if (ip != 0 && iph != 0) p.zeile("IP = #", hex(ip), "h: IPH = #", hex(iph), "h");
  else if (ip != 0) p.zeile("IP = #", hex(ip), "h");
  else if (iph != 0) p.zeile("IPH = #", hex(iph), "h");
}

void GlobaleFreigabe(AtmelLauf& lauf, const PrioritaetsSeite& seite) {
  if (seite.gewaehlt(0)) lauf.rumpf.zeile("setb EA\t; globale Interruptfreigabe");
}

void RamLoeschenNachPowerOn(AtmelLauf& lauf, const SystemSeite& s, const char* flagge) {
  if (!angehakt(s.SCheck1)) return;
  Programmtext& p = lauf.rumpf;
  // The test keeps the variables through other resets. The flag is cleared at once, so the next
  // reset counts as a power-on only if the hardware has set it again.
  p.zeile("a = PCON: if bit acc.4 then\t; bei Power On Reset");
  p.zeile("\tanl PCON, #EFh\t; ", flagge, "-Bit l\366schen");
  p.zeile("\tclr a: r0 = #", feldtext(s.SText3), "h\t; Variablenbereich l\366schen");
  // The loop stops when r0 has passed the last address, so the limit is that address plus one: 7F
  // gives 80h. For FF the remainder gives 0, which matches r0 wrapping round after FFh.
  p.zeile("\tloop: @r0 = a: inc r0: until r0 = #", hex((int64_t(hexval(feldtext(s.SText4))) + 1) % 256), "h");
  p.zeile("end if");
}

// ---- SPI

void SpcrModus(const OptionButton& lsbZuerst, const OptionButton& master, const ListBox& takt, int form, int& v,
               std::string& kommentar) {
  if (lsbZuerst.value()) {
    v += bitsAtmel::DORD;
    kommentar += "#Bit-Reihenfolge: Bit 0 (LSB) zuerst, ";
  }
  if (master.value()) {
    // With no list entry chosen the index is -1 and is raised to 0, the first rate. Entry 2 gives
    // 10h + 2 = 12h. The values are added, not combined with or, so v must arrive without these
    // bits.
    v += bitsAtmel::MSTR + std::max(0, takt.listIndex());  // SPR1:SPR0
    kommentar += "Master-Modus bei " + ansi(takt.text()) + ", ";
  }
  if (form < 0) return;
  // Indexed by clock polarity + 2 * phase: form 1 sets CPOL alone, form 2 CPHA alone and form 3
  // both.
  static constexpr int Bits[4] = {0, bitsAtmel::CPOL, bitsAtmel::CPHA, bitsAtmel::CPOL | bitsAtmel::CPHA};
  v += Bits[form];
  kommentar += texte::SpiWellen[form];
}

void SpiAbschnitt(AtmelLauf& lauf, const SpiSeite& s, bool mitSpsr, const CheckBox* interrupt,
                  const char* ueberschrift) {
  if (!angehakt(s.SPICheck1)) return;
  int v = bitsAtmel::SPE;
  std::string kommentar = "; " + titel(s.SPICheck1) + ", ";
  if (interrupt && angehakt(interrupt)) {
    // This is the same bit that the SPI row of atmelFreigaben sets with orl; a caller passes the
    // interrupt box when the SPCR line is to carry it.
    v += 0x80;
    kommentar += titel(interrupt) + ", ";
  }
  // Takes the first waveform chosen; if none is, form stays -1 and SpcrModus adds neither bits nor
  // words for it.
  int form = -1;
  for (int i = 0; i < 4 && form < 0; ++i)
    if (s.SPIOption3(i).value()) form = i;
  SpcrModus(s.SPIOption1(0), s.SPIOption2(0), *s.SPIList1, form, v, kommentar);
  Programmtext& p = lauf.rumpf;
  p.leer();
  if (ueberschrift) p.zeile(ueberschrift);
  p.zeile("SPCR = #", hex(v), "h\t", kommentar);
  if (!mitSpsr) return;
  // The box values serve as factors, 0 when clear and 1 when ticked. If neither is ticked, no SPSR
  // line is needed.
  const int w = bitsAtmel::DISSO * s.SPICkSOD->value() + bitsAtmel::ENH * s.SPICkEnhanced->value();
  if (w == 0) return;
  std::string zeile = "SPSR = #" + dec(w);
  if (s.SPIOption2(1).value())
    zeile += std::string("\t; Slave Output ist ") + (angehakt(s.SPICkSOD) ? "ab" : "ein") + "geschaltet.";
  p.zeile(zeile);
  if (angehakt(s.SPICkEnhanced)) p.zeile("\t; SPI Enhanced Modus ist gew\344hlt.");
}

// ---- Timer 0 and Timer 1

void Timerzeilen(AtmelLauf& lauf, TimerSeiten& timer) {
  Timer0(lauf, timer);
  Timer1(lauf, timer);
}

// ---- main program and routines

void Hauptschleife(AtmelLauf& lauf, const PrioritaetsSeite& seite, bool watchdogStart, bool zeitbasis,
                   bool seriellerPort) {
  Programmtext& p = lauf.rumpf;
  const bool seriell = seite.gewaehlt(7);
  // Without events, watchdog or serial work there is nothing to poll, so the program closes with
  // "end" instead of a loop.
  if (lauf.ereignisabfragen.empty() && !watchdogStart && !seriell) {
    p.leer().zeile("end").zeile("; * * * Hauptprogramm Ende * * *");
    return;
  }
  p.leer();
  if (seriell && seriellerPort) SenderFrei(p, "Sendebusy");
  p.zeile("; * * * Hauptprogramm Start * * *").zeile("loop");
  // The watchdog accepts 1Eh and E1h as a pair. With the global enable chosen, interrupts are held
  // off around the two writes so that no routine can come between them.
  if (watchdogStart)
    p.zeile("\t", seite.gewaehlt(0) ? "clr EA: WDTRST = #1Eh: WDTRST = #E1h: setb EA" : "WDTRST = #1Eh: WDTRST = #E1h",
            "\t; Watchdog Feed");
  if (zeitbasis) p.anhaengen(lauf.ereignisabfragen);
  if (seriell) {
    p.zeile("\t; Routine f\374r seriellen Empfang");
    if (seriellerPort)
      p.zeile("\tif bit Empfang then").zeile("\t\tclr Empfang").zeile("\t\tSerielle Daten auswerten").zeile("\tend if");
    if (seite.gewaehlt(8))
      p.zeile("\tif bit SPI-Ereignis then")
          .zeile("\t\tclr SPI-Ereignis")
          .zeile("\t\tSPI-Ereignis auswerten")
          .zeile("\tend if");
  }
  p.zeile("end loop").zeile("; * * * Hauptprogramm Ende * * *");
}

void Interruptroutinen(AtmelLauf& lauf, const PrioritaetsSeite& seite, bool zeitbasis, bool seriellerPort,
                       const std::function<void(AtmelLauf&)>& letzte) {
  if (!lauf.vektoren) return;
  Programmtext& p = lauf.rumpf;
  p.leer().zeile("; Interrupt Routinen");
  if (seite.gewaehlt(1) || seite.gewaehlt(2)) p.zeile("Externer Interrupt 0:").zeile("\t; Befehle ...").zeile("reti");
  if (seite.gewaehlt(3)) {
    // The timebase brings a complete Timer 0 routine with its label and reti; otherwise an empty
    // frame is written for the user to fill.
    if (zeitbasis) p.anhaengen(lauf.timer0Routine);
    else p.leer().zeile("Timer 0 Interrupt:").zeile("\t; Befehle . .").zeile("reti");
  }
  if (seite.gewaehlt(4) || seite.gewaehlt(5))
    p.leer().zeile("Externer Interrupt 1:").zeile("\t; Befehle ...").zeile("reti");
  if (seite.gewaehlt(6)) p.leer().zeile("Timer 1 Interrupt:").zeile("\t; Befehle . .").zeile("reti");
  if (seite.gewaehlt(7)) {
    const bool spi = seite.gewaehlt(8);
    std::string& d = lauf.deklarationen;
    // One vector serves several causes, so the routine has to find out which flag is set.
    p.leer().zeile("Serieller Interrupt:").zeile("\t; Herkunft ermitteln");
    if (seriellerPort) {
      p.zeile("\tif bit TI then\t; Senden").zeile("\t\tclr TI: clr Sendebusy: reti").zeile("\tend if");
      // Without SPI, whatever is not TI must be RI, and no test is needed. With SPI the cause may
      // be a third one, so RI is tested as well and its branch returns by itself.
      if (spi) p.zeile("\tif bit RI then\t; Empfangen").zeile("\t\tclr RI: setb Empfang: reti").zeile("\tend if");
      else p.zeile("\tclr RI: setb Empfang");
      d = "#Bit Empfang, Sendebusy";
    }
    if (spi) {
      // The push comes after the TI and RI branches, which return early and do not touch a; placed
      // before them, it would leave the stack unbalanced. Reading SPSR and then SPDR is what
      // clears SPIF.
      p.zeile("\tpush acc: a = SPSR\t; SPI-Statusregister");
      p.zeile("\tif bit acc.7 then: setb SPI-Ereignis: end if");
      p.zeile("\ta = SPDR: pop acc\t; SPIF Bit l\366schen");
      // Adds to the serial flags or starts the line: "#Bit Empfang, Sendebusy, SPI-Ereignis" with
      // the serial port, "#Bit SPI-Ereignis" without it.
      d = d.empty() ? "#Bit SPI-Ereignis" : d + ", SPI-Ereignis";
    }
    p.zeile("reti");
    if (!d.empty()) d += "\r\n";
    if (seriellerPort) {
      p.leer().zeile("Serielle Daten auswerten:").zeile("\ta = SBUF").zeile("\t; weitere Befehle").zeile("ret");
      // Sende and the interrupt routine work as a pair through Sendebusy: Sende sets it with each
      // byte, and the TI branch clears it when the byte is out. The generated code needs that
      // interrupt enabled, or the second call would wait for ever.
      p.leer().zeile("Sende:\t; Sendewert in a");
      p.zeile("\tjb Sendebusy, hier\t; auf Sendefreigabe warten");
      p.zeile("\tSBUF = a: setb Sendebusy").zeile("ret");
    }
    if (spi) p.leer().zeile("SPI-Ereignis auswerten:").zeile("\t; Befehle . .").zeile("ret");
  }
  // The callback is called only with box 9 chosen, and by then the other routines are in the body.
  if (seite.gewaehlt(9)) letzte(lauf);
}

// ---- timebase

namespace {

// One stage of the divider chain, its row number being the list entry. The texts are made to be
// joined in row order: the 4 Hz and 1 Hz stages jump to "T0 Return" and so skip whatever follows
// them, which is why the faster stages stand in front.
struct Stufe {
  const char* routine;  // lines with their line ends
  const char* flagge;
  // Starts with a comma, like bytes, so chosen stages can simply be strung together; empty where a
  // stage has none.
  const char* bits;
  const char* bytes;
  // Starts with ": " because it follows the start value of the 20 kHz divider on the same line.
  const char* init;
};

// The divider chain by list entry: counters of the 1 kHz passes; the 2 Hz and 1 Hz
// stages run inside the 4 Hz stage.
const Stufe stufen[9] = {
    {"\tsetb 1 kHz\r\n", "1 kHz", ", 1 kHz", "", ""},
    {"\tcpl 500 Hz Teiler: jb 500 Hz Teiler, 500 Hz Ende\r\n\t\tsetb 500 Hz\r\n\t500 Hz Ende:\r\n", "500 Hz",
     ", 500 Hz Teiler, 500 Hz", "", ""},
    {"\tdjnz 100 Hz Teiler, 100 Hz Ende\r\n\t\t100 Hz Teiler = #10: setb 100 Hz\r\n\t100 Hz Ende:\r\n", "100 Hz",
     ", 100 Hz", ", 100 Hz Teiler", ": 100 Hz Teiler = #10"},
    {"\tdjnz 50 Hz Teiler, 50 Hz Ende\r\n\t\t50 Hz Teiler = #20: setb 50 Hz\r\n\t50 Hz Ende:\r\n", "50 Hz", ", 50 Hz",
     ", 50 Hz Teiler", ": 50 Hz Teiler = #20"},
    {"\tdjnz 20 Hz Teiler, 20 Hz Ende\r\n\t\t20 Hz Teiler = #50: setb 20 Hz\r\n\t20 Hz Ende:\r\n", "20 Hz", ", 20 Hz",
     ", 20 Hz Teiler", ": 20 Hz Teiler = #50"},
    {"\tdjnz 10 Hz Teiler, 10 Hz Ende\r\n\t\t10 Hz Teiler = #100: setb 10 Hz\r\n\t10 Hz Ende:\r\n", "10 Hz",
     ", 10 Hz", ", 10 Hz Teiler", ": 10 Hz Teiler = #100"},
    {"\tdjnz 4 Hz Teiler, T0 Return\r\n\t\t4 Hz Teiler = #250: setb 4 Hz\r\n", "4 Hz", ", 4 Hz", ", 4 Hz Teiler",
     ": 4 Hz Teiler = #250"},
    {"\t\tcpl 2 Hz Teiler: jb 2 Hz Teiler, 2 Hz Ende\r\n\t\t\tsetb 2 Hz\r\n\t\t2 Hz Ende:\r\n", "2 Hz",
     ", 2 Hz Teiler, 2 Hz", "", ""},
    {"\t\tdjnz 1 Hz Teiler, T0 Return\r\n\t\t\t1 Hz Teiler = #4: setb 1 Hz\r\n", "1 Hz", ", 1 Hz", ", 1 Hz Teiler",
     ": 1 Hz Teiler = #4"},
};

}  // namespace

Zeitbasisstufen zeitbasisStufen(AtmelLauf& lauf, ListBox& liste, PrioritaetsSeite& interrupts) {
  // The timebase cannot run without the global enable and the Timer 0 interrupt, so the user may
  // not clear these boxes while it is on.
  for (int i : {0, 3}) {
    interrupts.ICheck1(i).setValue(1);
    interrupts.ICheck1(i).setEnabled(false);
  }
  lauf.vektoren = true;
  // Has to happen before the loop reads the selection. The 2 Hz stage halves the 4 Hz passes and
  // the 1 Hz stage counts four of them, so both would run at the wrong rate without it.
  if (liste.selected(7) || liste.selected(8)) liste.setSelected(6, true);
  Zeitbasisstufen z;
  for (int i = 0; i < 9; ++i) {
    if (!liste.selected(i)) continue;
    const Stufe& s = stufen[i];
    z.routine += s.routine;
    z.bits += s.bits;
    z.bytes += s.bytes;
    z.init += s.init;
    // The interrupt routine sets the flag and the main loop clears it before doing the work, so an
    // event that arrives meanwhile is kept for the next pass.
    z.abfragen += std::string("\tif bit ") + s.flagge + " then\r\n\t\tclr " + s.flagge +
                  "\r\n\t\t; Befehle . .\r\n\tend if\r\n";
  }
  z.viertelsekunde = liste.selected(6);
  return z;
}

void ErzeugeBetriebssystem(AtmelLauf& lauf, BetriebssystemSeite& seite, double mhz, int x2, TextBox& tl0,
                           TextBox& th0, PrioritaetsSeite& interrupts) {
  if (!seite.an()) return;
  // Timer counts in 50 µs, at one count per 12 clocks, or per 6 with doubling: 12 MHz gives 50,
  // and 24 MHz with x2 = 1 gives 200.
  double n = mhz * 50.0 * double(1 << x2) / 12.0;
  if (n > 256) {
    hinweis(qtext(texte::TaktZuHoch));
    // An 8-bit timer counts 256 at most, which is the reload 0. The tick is then shorter than 50
    // µs, hence the message.
    n = 256;
  }
  // For 12 MHz this is 256 - 50 = 206, CEh. At 11.0592 MHz the count is 46.08, and 209.92 is
  // rounded to 210, D2h.
  const int64_t reload = static_cast<int64_t>(runtime::roundHalfEven(256.0 - n));
  th0.setText(qtext(hex2(reload)));
  // Both bytes get the same value, so the first period is as long as those after a reload.
  tl0.setText(th0.text());
  const Zeitbasisstufen z = zeitbasisStufen(lauf, *seite.BList, interrupts);
  // 20 kHz divided by 20 gives the 1 kHz passes on which the stages count; the other 19 ticks go
  // straight to "T0 Return".
  lauf.timer0Routine += "Timer 0 Interrupt:\t; f = 20 kHz\r\n\tdjnz 20 kHz Teiler, T0 Return\r\n\t\t20 kHz Teiler = #20\r\n" +
                        z.routine + "T0 Return:\r\nreti\r\n";
  lauf.ereignisabfragen = z.abfragen;
  lauf.teilerinit = ("20 kHz Teiler = #20" + z.init);
  std::string deklarationen;
  // Dropping the leading comma turns ", 4 Hz" into "#Bit 4 Hz". With no stage chosen there are no
  // flags, and only the #Byte line remains.
  if (!z.bits.empty()) deklarationen = "#Bit" + z.bits.substr(1) + "\r\n";
  deklarationen += "#Byte 20 kHz Teiler" + z.bytes + "\r\n";
  // Anything already in the body is lost here, so no other section may write before this one.
  lauf.rumpf.clear();
  lauf.rumpf.anhaengen(deklarationen);
}

}  // namespace tavrin::wizards
