// Conversions between the engines' Windows-1252 byte strings and the widgets' QString,
// and between CR LF line ends and the widgets' LF.
#pragma once
#include <QString>
#include <string>
#include <string_view>

namespace tavrin::platform {

QString fromAnsi(std::string_view cp1252);
// Characters without a Windows-1252 byte become '?'.
std::string toAnsi(const QString& text);

// File names between the file system's bytes and QString. Valid UTF-8 reads as
// such; each byte outside it becomes U+DC80 + (byte - 0x80), so that a name in
// another encoding still comes back to the very same bytes.
QString fromFileName(std::string_view bytes);
std::string toFileName(const QString& name);
// A file name (or a text holding one) as the user reads it: each byte that is no UTF-8
// shows as its Windows-1252 letter, as the sources' code page spells the name.
QString shownName(const QString& name);

// Windows-1252 code of one character, or -1 when the code page has none.
int ansiCode(QChar c);
// The character of a Windows-1252 code (0..255).
QChar ansiChar(int code);

// Every CR LF, lone CR and lone LF becomes LF.
QString toLf(const QString& text);
// Every line end (CR LF, CR or LF) becomes CR LF.
QString toCrLf(const QString& text);

// "&Datei" -> "Datei"; "&&" stays one "&".
QString stripAccessKey(const QString& caption);

}  // namespace tavrin::platform
