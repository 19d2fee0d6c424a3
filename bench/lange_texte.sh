#!/usr/bin/env bash
# Programs of many macros with long texts, each used once on a line of its own,
# after one short macro defined first: `bench/lange_texte.sh WORT N W` writes N
# macros T0 .. T(N-1), each of W words WORT (a text of one word of W characters
# when WORT is "-"), to standard output. With WORT "A" every word begins as the
# first macro's name AB does, with "AQ" it begins so and goes on otherwise, with
# "Q" it begins no name at all.
set -euo pipefail
awk -v wort="$1" -v n="$2" -v w="$3" 'BEGIN {
  printf "\tcpu 8032\r\n#DEF AB {1}\r\n"
  if (wort == "-") { text = ""; for (k = 0; k < w; k++) text = text "X" }
  else { text = wort; for (k = 1; k < w; k++) text = text " " wort }
  for (i = 0; i < n; i++) printf "#DEF T%d {%s}\r\n", i, text
  for (i = 0; i < n; i++) printf "\tT%d\r\n", i
}'
