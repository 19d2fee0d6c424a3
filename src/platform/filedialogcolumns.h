// The detail columns of Qt's own file dialog in German, wide enough for their contents.
#pragma once

class QFileDialog;

namespace tavrin::platform {

// Call before the dialog is given its folder: dates and sizes follow the German
// conventions whatever the user's locale, and the size, type and date columns widen
// to what they show whenever a folder has been read.
void germanDetailColumns(QFileDialog& dialog);

}  // namespace tavrin::platform
