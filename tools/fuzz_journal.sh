#!/usr/bin/env bash
# Le lecteur du journal du vote en cours passé au fuzzer (clang, libFuzzer,
# sanitizers) pendant la durée donnée en secondes (60 par défaut). Les graines
# sont des journaux écrits par le jeu, précédés des trois octets qui tirent la
# sauvegarde d'à côté (tests/fuzz/graines_journal/).
# Usage : tools/fuzz_journal.sh [secondes]
set -euo pipefail
cd "$(dirname "$0")/.."
duree=${1:-60}

CXX=clang++ cmake -S tests/fuzz -B build-fuzz
cmake --build build-fuzz -j2 --target fuzz_journal

mkdir -p build-fuzz/corpus_journal
cp tests/fuzz/graines_journal/* build-fuzz/corpus_journal/
build-fuzz/fuzz_journal -max_total_time="$duree" -timeout=10 -artifact_prefix=build-fuzz/ build-fuzz/corpus_journal
