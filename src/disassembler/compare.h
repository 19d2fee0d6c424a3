// The file compare: memory images of HEX or binary files and the list of their
// differing bytes.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin::disasm {

// ":" first, at least two characters, and hex digits from the second on.
bool HexCheck(std::string_view field);

// The file as comma-separated text fields: one per line unless commas or quotation
// marks separate more; blanks around a field dropped; an empty line is an empty field.
std::vector<std::string> textFields(std::string_view bytes);

// The file's memory image. With hexConversion, a file whose every field passes
// HexCheck becomes an image of (highest record end + 1) fill bytes with each record's
// data pairs written from its address on (the checksum pair left out; records of
// count 0 write nothing; pairs past the image end are dropped); a HEX file without a
// record of non-zero count is an empty image. Otherwise the bytes.
std::string DatenarrayErstellen(std::string_view bytes, bool hexConversion, uint8_t fillByte);

// The difference list over the common length: "<offset>h: <b1> <b2>" per line (offset
// in six or more hex digits), and after `limit` differences the line
// "<limitText> Differenzen, Vergleich abgebrochen." instead of more. Images of
// different lengths get closing lines that say so and name the last offset of each
// (or that it is empty); two empty images get a line each that says so.
std::string differenceList(std::string_view image1, std::string_view image2, long limit,
                           const std::string& limitText);

}  // namespace tavrin::disasm
