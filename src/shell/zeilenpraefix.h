// Comment, uncomment, indent and outdent: one character put in front of every
// selected line of the active document, or taken away again.
#pragma once
#include <string_view>

namespace tavrin::shell {

// einfuegen: insert (true) or remove (false); zeichen: ";" or a Tab.
void ZeichenVorZeilen(bool einfuegen, std::string_view zeichen);

inline void Kommentieren() { ZeichenVorZeilen(true, ";"); }
inline void Entkommentieren() { ZeichenVorZeilen(false, ";"); }
inline void EinzugVergroessern() { ZeichenVorZeilen(true, "\t"); }
inline void EinzugVerkleinern() { ZeichenVorZeilen(false, "\t"); }

}  // namespace tavrin::shell
