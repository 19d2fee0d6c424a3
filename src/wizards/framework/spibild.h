// The SPI page's waveform picture, shared by the AT89S53 page and the Atmel layer's.
#pragma once
#include "platform/controls.h"

namespace tavrin::wizards {

// Twips inside the waveform frame: the right end and the middle of the data trace,
// where the pointers to the bit order start.
inline constexpr int SpiDatenRechts = 2940, SpiDatenMitte = 2470;

// Beside the four clock-form options `SPIOption3` (made here, none chosen) the SCK row
// of each form, the data trace below them, the two sampling instants as dotted lines
// (`SPILine1`), the dotted rectangle of the idle levels (returned) and the labels
// "Daten" and "Inaktiv" (`SPILabel1`).
platform::Shape* zeichneSpiBild(platform::Container& rahmen, platform::ControlArray<platform::OptionButton>& SPIOption3,
                                platform::ControlArray<platform::Line>& SPILine1,
                                platform::ControlArray<platform::Label>& SPILabel1);

}  // namespace tavrin::wizards
