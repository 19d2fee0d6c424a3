// The input families the wizard pages share: `Hexfeld` (two-digit hexadecimal byte
// box), `Baudfeld` (editable baud-rate list), decimal and clock boxes, and the
// "Frequenz vorgeben" calculator.
#pragma once
#include <QString>

#include "platform/controls.h"
#include "runtime/tasten.h"

namespace tavrin::wizards {

class AssistentBasis;

// The key filters and conversions of the input fields (shared with other windows).
using runtime::BinInDez;
using runtime::BinTaste;
using runtime::DezTaste;
using runtime::HexInBin;
using runtime::HexTaste;
using runtime::KommaTaste;

// Texts of controls for the generators: a box's text and a caption as Windows-1252,
// and whether a box is ticked.
std::string feldtext(const platform::TextBox* t);
std::string titel(const platform::CheckBox* c);
std::string titel(const platform::OptionButton& o);
bool angehakt(const platform::CheckBox* c);

// Text of a control as Windows-1252 bytes, and back.
std::string ansi(const QString& text);
QString qtext(std::string_view ansiText);

// `Hexfeld`: Change regenerates, KeyPress runs `HexTaste`, LostFocus writes `ersatz`
// into an emptied box (no refill when `ersatz` is null). `maxLaenge2` limits typing to
// two characters.
void bindeHexfeld(AssistentBasis& w, platform::TextBox& feld, const QString& ersatz, bool maxLaenge2 = true);

// `Baudfeld`: Change and Click regenerate, KeyPress runs `DezTaste`, LostFocus replaces
// a rate that is not above 0 (an empty box too) by "300".
void bindeBaudfeld(AssistentBasis& w, platform::ComboBox& feld);

// A decimal box: KeyPress runs `DezTaste`.
void bindeDezfeld(platform::Control& feld);

// "Frequenz vorgeben": asks for an overflow frequency (Hz, "." as separator) and writes
// the 8-bit reload for the clock box's MHz and the timer's clock divider into `ziel`
// as two hexadecimal digits.
// A cancelled box, an answer that is no positive number or a clock that is not
// positive changes nothing. The clock text must be a number in the locale.
void frequenzVorgeben(const QString& titel, const platform::TextBox& takt, platform::TextBox& ziel, double teiler);
// The same for a 16-bit reload (`reload16FuerFrequenz` of the clock box's MHz): the
// reload, or -1 when the box was cancelled or the answer or the clock is not positive.
// Writes nothing.
int32_t reload16Vorgeben(const QString& titel, const platform::TextBox& takt, double teiler);

}  // namespace tavrin::wizards
