// A small GIF writer: Qt reads GIF but cannot write it, and the pictures keep the
// file names the program asks for.
#pragma once
#include <QImage>
#include <QString>

namespace pingen {

// Writes the image as a GIF87a-compatible GIF89a with a palette of at most 256
// colours (the most frequent ones; the rest map to the nearest). False on a write error.
bool writeGif(const QImage& image, const QString& path, QImage* quantized = nullptr);

}  // namespace pingen
