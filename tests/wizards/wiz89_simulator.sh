#!/bin/sh
# Runs a generated AT89S53/AT89S8252 program in the s51 simulator (8052 type) to its
# main loop and prints the special function registers it set.
# usage: wiz89_simulator.sh WIZARDRUN ASM51RUN WORKDIR SETTING...
set -e
wizardrun=$1; asm51run=$2; work=$3; shift 3
command -v s51 >/dev/null 2>&1 || exit 77
rm -rf "$work" && mkdir -p "$work" && cd "$work"
# The driver prints UTF-8; the assembler reads Windows-1252, as the IDE hands it over.
"$wizardrun" Assistent89S53 "$@" > programm.txt
iconv -f UTF-8 -t WINDOWS-1252 programm.txt > programm.a51
"$asm51run" --hex programm.a51 > bericht.txt
cp programm.z51 programm.ihx
printf 'step 300\ndump sfr 0x8d 0x8d\ndump sfr 0x96 0x96\ndump sfr 0x98 0x98\ndump sfr 0xc8 0xc9\ndump sfr 0xd5 0xd5\nquit\n' |
  s51 -t 8052 -b programm.ihx 2>&1 | grep '^0x[0-9a-f][0-9a-f] '
