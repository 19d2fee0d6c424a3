// Colour values as the windows store them: 0x00BBGGRR, or a system colour
// (high bit set, low byte the system colour index) that follows the palette.
#pragma once
#include <QColor>
#include <cstdint>

namespace tavrin::platform {

using OleColor = uint32_t;

constexpr OleColor rgb(int r, int g, int b) {
  return static_cast<OleColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// System colour indexes (value = 0x80000000 | index).
enum SystemColor : OleColor {
  ScrollBars = 0x80000000,
  Desktop = 0x80000001,
  ActiveTitleBar = 0x80000002,
  InactiveTitleBar = 0x80000003,
  MenuBar = 0x80000004,
  WindowBackground = 0x80000005,
  WindowFrame = 0x80000006,
  MenuText = 0x80000007,
  WindowText = 0x80000008,
  TitleBarText = 0x80000009,
  ActiveBorder = 0x8000000A,
  InactiveBorder = 0x8000000B,
  ApplicationWorkspace = 0x8000000C,
  Highlight = 0x8000000D,
  HighlightText = 0x8000000E,
  ButtonFace = 0x8000000F,
  ButtonShadow = 0x80000010,
  GrayText = 0x80000011,
  ButtonText = 0x80000012,
  InactiveCaptionText = 0x80000013,
  ButtonHighlight = 0x80000014,
  ButtonDarkShadow = 0x80000015,
  ButtonLight = 0x80000016,
  InfoText = 0x80000017,
  InfoBackground = 0x80000018,
};

inline constexpr OleColor Black = 0x000000;
inline constexpr OleColor White = 0xFFFFFF;
inline constexpr OleColor Red = 0x0000FF;

constexpr bool isSystemColor(OleColor c) { return (c & 0x80000000u) != 0; }

// The colour to paint; system colours come from the application palette.
QColor toQColor(OleColor c);
// A plain 0x00BBGGRR value (alpha dropped).
OleColor fromQColor(const QColor& c);

}  // namespace tavrin::platform
