#include "platform/twipswidget.h"

#include <algorithm>
#include <cmath>

#include "platform/rtf.h"

namespace tavrin::platform {

namespace {
int twipsToPx(int twips) { return int(std::lround(twips / rtf::kTwipsPerPixel)); }
int pxToTwips(int px) { return int(std::lround(px * rtf::kTwipsPerPixel)); }
}  // namespace

int TwipsWidget::Left() const { return pxToTwips(x()); }
void TwipsWidget::setLeft(int twips) { move(twipsToPx(twips), y()); }
int TwipsWidget::Top() const { return pxToTwips(y()); }
void TwipsWidget::setTop(int twips) { move(x(), twipsToPx(twips)); }
int TwipsWidget::Width() const { return pxToTwips(width()); }
void TwipsWidget::setWidth(int twips) { resize(std::max(0, twipsToPx(twips)), height()); }
int TwipsWidget::Height() const { return pxToTwips(height()); }
void TwipsWidget::setHeight(int twips) { resize(width(), std::max(0, twipsToPx(twips))); }

}  // namespace tavrin::platform
