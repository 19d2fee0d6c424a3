// Windows-1252 codec round trips and malformed UTF-8.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/codec.h"

using namespace tavrin::runtime;

TEST(Codec, AllBytesRoundTrip) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
  for (int i = 0; i < 256; ++i)
    EXPECT_EQ(unicodeToCp1252(cp1252ToUnicode(static_cast<unsigned char>(i))), i) << i;
}

TEST(Codec, EuroSignAndUmlauts) {
  EXPECT_EQ(cp1252ToUnicode(0x80), U'\u20AC');
  EXPECT_EQ(unicodeToCp1252(U'\u20AC'), 0x80);
  EXPECT_EQ(utf8ToCp1252("\xE2\x82\xAC"), "\x80");
  EXPECT_EQ(cp1252ToUtf8("\x80"), "\xE2\x82\xAC");
  EXPECT_EQ(cp1252ToUtf8("\xE4\xF6\xFC\xDF"), "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F");  // äöüß
  EXPECT_EQ(utf8ToCp1252("Gr\xC3\xB6\xC3\x9F" "e"), "Gr\xF6\xDF" "e");
}

TEST(Codec, BadUtf8BecomesQuestionMarks) {
  struct Case { const char* in; const char* out; };
  const Case cases[] = {
      {"\xE2\x98\x83", "?"},             // snowman: no Windows-1252 byte
      {"\xC0\xAE", "?"},                 // overlong "."
      {"\xE0\x80\xAF", "?"},             // overlong "/"
      {"\xED\xA0\x80", "?"},             // surrogate
      {"\xF4\x90\x80\x80", "?"},         // past U+10FFFF
      {"a\xE2\x82", "a?"},               // cut off at the end
      {"\xE2\x82" "A", "??A"},           // broken sequence, the next character survives
      {"\xFF" "b", "?b"},
  };
  for (const Case& c : cases) EXPECT_EQ(utf8ToCp1252(c.in), c.out) << c.in;
}

// A name from a source and the file system's spelling of it, both ways.
TEST(Codec, FileNamesBetweenSourceAndFileSystem) {
  EXPECT_EQ(nameToFileSystem("/p/L\xE4ufe/Z\xE4hler \xF6\xFC\xDF\x80.inc"),
            "/p/L\xC3\xA4ufe/Z\xC3\xA4hler \xC3\xB6\xC3\xBC\xC3\x9F\xE2\x82\xAC.inc");
  struct Case { const char* fs; const char* shown; bool exact; };
  const Case cases[] = {
      {"/p/L\xC3\xA4ufe/Z\xC3\xA4hler.inc", "/p/L\xE4ufe/Z\xE4hler.inc", true},
      {"/p/x.inc", "/p/x.inc", true},
      {"/p/\xE6\x97\xA5.inc", "/p/?.inc", false},   // a character the code page lacks
      // Names still in the code page's bytes show as their letters, also beside UTF-8.
      {"/p/L\xE4ufe/M\xFCller.a51", "/p/L\xE4ufe/M\xFCller.a51", false},
      {"/p/L\xC3\xA4ufe/Z\xE4hler.inc", "/p/L\xE4ufe/Z\xE4hler.inc", false},
      {"/p/\xC3\xE6\x97.inc", "/p/\xC3\xE6\x97.inc", false},  // cut UTF-8: each byte its letter
      // Bytes the code page leaves undefined have no letter: "?", never an invisible control.
      {"/p/\x81\x80\x8D\x8F\x90\x9D\x9F.inc", "/p/?\x80????\x9F.inc", false},
      {"/p/a\xE2\x81", "/p/a\xE2?", false},         // and so in a cut sequence
      {"/p/?.inc", "/p/?.inc", true},               // a real "?" is exact
  };
  for (const Case& c : cases) {
    bool exact = !c.exact;
    EXPECT_EQ(nameFromFileSystem(c.fs, &exact), c.shown) << c.fs;
    EXPECT_EQ(exact, c.exact) << c.fs;
  }
  // Every name a source can write comes back unchanged.
  std::string all;
  for (int i = 1; i < 256; ++i) all += static_cast<char>(i);
  bool exact = false;
  EXPECT_EQ(nameFromFileSystem(nameToFileSystem(all), &exact), all);
  EXPECT_TRUE(exact);
}

// The high bytes are found sixty-four at a time: wherever they lie, behind any start,
// at any alignment and length, and however many, the pieces are a byte loop's UTF-8.
TEST(Codec, PiecesAreTheUtf8OfEveryByteWhereverTheHighBytesLie) {
  const auto langsam = [](std::string_view text) {
    std::string s;
    for (char c : text) s += static_cast<unsigned char>(c) < 0x80 ? std::string(1, c) : std::string(cp1252Utf8(uint8_t(c)));
    return s;
  };
  std::string puffer(420, 'a');
  for (size_t ausrichtung = 0; ausrichtung < 16; ++ausrichtung)
    for (size_t laenge : {size_t(0), size_t(1), size_t(63), size_t(64), size_t(65), size_t(200), size_t(400)})
      for (size_t hoch = 0; hoch <= laenge; ++hoch)
        for (size_t zweites : {size_t(0), size_t(1), size_t(64), size_t(130)}) {
          const std::string_view text(puffer.data() + ausrichtung, laenge);
          std::vector<size_t> gesetzt;
          for (size_t at : {hoch, hoch + zweites})
            if (at < laenge && (gesetzt.empty() || at != gesetzt[0])) {
              puffer[ausrichtung + at] = static_cast<char>(0x80 + at % 128);
              gesetzt.push_back(at);
            }
          std::string stuecke;
          size_t anzahl = 0;
          cp1252Utf8Stuecke(text, [&](std::string_view t) {
            ASSERT_FALSE(t.empty());
            stuecke += t;
            ++anzahl;
          });
          ASSERT_EQ(stuecke, langsam(text)) << ausrichtung << " " << laenge << " " << hoch << " " << zweites;
          ASSERT_LE(anzahl, 2 * gesetzt.size() + 1);
          for (size_t at : gesetzt) puffer[ausrichtung + at] = 'a';
        }
  // Every byte high: one piece each.
  std::string alle;
  for (int b = 128; b < 256; ++b) alle += char(b);
  EXPECT_EQ(cp1252ToUtf8(alle + alle), langsam(alle + alle));
}

// Each byte's character in UTF-8, in long ASCII text as alone.
TEST(Codec, EveryByteBecomesItsCharacterInUtf8) {
  const auto utf8 = [](char32_t cp) {
    std::string s;
    if (cp < 0x80) return std::string(1, char(cp));
    if (cp < 0x800) return s + char(0xC0 | (cp >> 6)) + char(0x80 | (cp & 0x3F));
    return s + char(0xE0 | (cp >> 12)) + char(0x80 | ((cp >> 6) & 0x3F)) + char(0x80 | (cp & 0x3F));
  };
  std::string text, erwartet;
  for (int b = 0; b < 256; ++b) {
    const std::string zeichen = utf8(cp1252ToUnicode(static_cast<unsigned char>(b)));
    EXPECT_EQ(cp1252Utf8(static_cast<unsigned char>(b)), zeichen) << b;
    text += std::string(b % 150, 'x') + char(b);
    erwartet += std::string(b % 150, 'x') + zeichen;
  }
  EXPECT_EQ(cp1252ToUtf8(text), erwartet);
}
