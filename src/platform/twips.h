// Twips, the unit of every position and size the windows use: 15 per pixel.
#pragma once
#include <cmath>

namespace tavrin::platform {

inline constexpr int TwipsPerPixel = 15;

// Twips to pixels, to the nearest whole pixel (halves away from zero).
inline int toPixels(int twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / TwipsPerPixel));
}
inline int toTwips(int pixels) { return pixels * TwipsPerPixel; }

}  // namespace tavrin::platform
