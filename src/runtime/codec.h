// Windows-1252 <-> Unicode: the one codec for every text file and every window.
#pragma once
#include <string>
#include <string_view>

namespace tavrin::runtime {

// Unicode code point of a Windows-1252 byte. The five bytes that the code page
// leaves undefined (81, 8D, 8F, 90, 9D) map to the C1 control of the same value,
// so every byte survives a round trip.
char32_t cp1252ToUnicode(unsigned char byte);
// One of the five bytes (81h, 8Dh, 8Fh, 90h, 9Dh) the code page leaves without a
// character: shown, it would be an invisible control.
inline bool cp1252Undefined(unsigned char byte) { return byte >= 0x80 && byte <= 0x9F && cp1252ToUnicode(byte) == byte; }

// Byte of a code point, or -1 when Windows-1252 has none.
int unicodeToCp1252(char32_t cp);

std::string cp1252ToUtf8(std::string_view bytes);
// End of the run of ASCII bytes (below 80h) that starts at `i`.
size_t asciiLauf(std::string_view bytes, size_t i);
// A byte's character in UTF-8: bytes that stay where they are for the program's run.
std::string_view cp1252Utf8(unsigned char byte);
// The bytes in UTF-8, piece by piece to `teil`, in order: runs of ASCII, nearly all of
// a text, as views into `bytes`, every other byte as its character's bytes.
template <class Teil>
void cp1252Utf8Stuecke(std::string_view bytes, Teil&& teil) {
  for (size_t i = 0; i < bytes.size();) {
    const size_t j = asciiLauf(bytes, i);
    if (j > i) teil(bytes.substr(i, j - i));
    if (j == bytes.size()) break;
    teil(cp1252Utf8(static_cast<unsigned char>(bytes[j])));
    i = j + 1;
  }
}
// Characters without a Windows-1252 byte become '?'.
std::string utf8ToCp1252(std::string_view utf8);
// Whether the bytes are UTF-8 throughout.
bool isUtf8(std::string_view bytes);

// File names. A name written in a Windows-1252 text (a source, the configuration)
// as the file system spells it: UTF-8. Every byte has its character, so no name is lost.
std::string nameToFileSystem(std::string_view cp1252);
// A file system name (or path) for a Windows-1252 text: report, listing, message.
// A character the code page lacks shows as '?'; a byte that is no UTF-8 (a name an old
// archive unpacked in the code page's bytes) as its own letter, or as '?' where the
// code page has none. `exact` then says false: the shown name is no UTF-8 name to be
// read back as the file's.
std::string nameFromFileSystem(std::string_view name, bool* exact = nullptr);

}  // namespace tavrin::runtime
