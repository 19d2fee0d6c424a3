// The s51 simulator for the wizard tests: a program assembled by our assembler as an
// Intel HEX text, run on one of the simulator's CPU types with a list of commands.
#pragma once
#include <map>
#include <string>

#include "../assembler/test_host.h"

namespace tavrin::wizards::test {

bool simulatorDa();

// Intel HEX of the assembled code, one record per line of code.
std::string intelHex(const asm51::Assembler& a);

// What s51 prints for `befehle` (one command a line; "quit" is added) on the CPU
// `typ` with the HEX text loaded. s51 takes HEX only from a file named *.hex. A run that
// never reaches its breakpoint is cut off rather than left to hang the suite.
std::string simuliere(const char* typ, const std::string& hex, const std::string& befehle);

// The program's code as an Intel HEX text.
std::string hexDatei(const std::string& program);

// The bytes by address of the dump rows in s51's output ("0x20 aa aa aa ... ........").
std::map<int, int> dumpReihen(const std::string& ausgabe);

// Register values by address from s51's dump lines: a register it names
// ("0x98 SCON:   0b01010000 0x50 ...") or a row of bytes it does not ("0x9a   00 09 ...").
std::map<int, int> registerWerte(const std::string& ausgabe);

// Runs the program from reset on the CPU `typ` with the commands `vorher` first; returns
// the internal RAM ("i") and SFR ("s") bytes by address after 3000 steps.
std::map<char, std::map<int, int>> speicherNach(const std::string& program, const std::string& vorher,
                                                const char* typ = "8052");

}  // namespace tavrin::wizards::test
