// The title bar a window manager draws around the program's windows, as it reports it.
#pragma once

#include <QString>
#include <optional>
#include <string_view>
#include <vector>

namespace tavrin::platform {

struct TitleBar {
  struct Font {
    QString family;
    double pixels = 0;
    bool bold = false;
    bool italic = false;
  };
  // The active window's caption font and the inactive one's.
  std::vector<Font> fonts;
  // Beside each element and at the bar's two ends.
  int padding = 3;
  // Above and below each element.
  int paddingHeight = 3;
  // Between the frame's sides and the window inside, and between its top and the window.
  int clientPadding = 0;
  int clientPaddingHeight = 0;
  // The frame's border, also below the title bar.
  int border = 1;
  // How far the caption's shadow lies beside it.
  int shadow = 0;
  // The caption's label texture's bevel or border on each side, the caption drawn inside it.
  int labelMargin = 0;
  // The elements from left to right, 'L' the caption, 'N' the icon, the rest buttons.
  QString layout = QStringLiteral("NLIMC");
  // The caption centred in the whole bar rather than in the room beside the buttons.
  bool centred = false;
};

// openbox's title bar from its rc.xml and its theme's themerc, its point sizes at `dpi`;
// none where the rc.xml names no caption font.
std::optional<TitleBar> openboxTitleBar(std::string_view rcXml, std::string_view themerc, double dpi);

// The resolution Xft takes from X resources (the root window's RESOURCE_MANAGER), read
// as Xlib and Xft read it; none where they name none.
std::optional<double> xftDpi(std::string_view resources);

// The title bar of the window manager running now where it reports one (openbox on X);
// none elsewhere or where its files cannot be read.
std::optional<TitleBar> reportedTitleBar();

// The bar as a frame whose top (its title bar, borders and padding) is `frameTop` px high
// shows it: its fonts drawn larger where that top is taller than they make it, as openbox
// keeps the resolution it started with however the resources change after.
TitleBar drawnAsFramed(TitleBar bar, int frameTop);

// How wide a window must be for its caption to show whole in that title bar.
int captionWidth(const QString& title, const TitleBar& bar);

}  // namespace tavrin::platform
