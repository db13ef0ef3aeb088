#!/usr/bin/env bash
# Le singe sur beaucoup de parties : N graines à partir de la première donnée
# (1 par défaut), une partie par processus, deux processus par cœur, chacun sous
# temps accéléré (faketime x100) et sous le chien de garde, dans son propre
# dossier personnel. Affiche chaque partie tombée avec son journal, puis le bilan ;
# rend 1 s'il y a eu un défaut. ./tester ne joue que les graines de test_singe.cpp.
# Usage : tools/singe.sh N [premiere_graine] (construction dans build/)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ] || ! [[ $1 =~ ^[1-9][0-9]*$ ]] || { [ $# -ge 2 ] && ! [[ $2 =~ ^[0-9]+$ ]]; }; then
  echo "Usage : $0 NOMBRE_DE_PARTIES [premiere_graine]" >&2
  exit 2
fi
parties=$1
premiere=${2:-1}
construction=build
processus_par_coeur=2
# Une partie dure une à deux minutes réelles ; une partie bloquée est arrêtée, piles affichées.
limite_reelle_s=600

if [ ! -f "$construction/CMakeCache.txt" ]; then
  cmake -S . -B "$construction" -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$construction" --target test_singe -j2 >/dev/null

journaux="$(realpath "$construction")/singe"
rm -rf "$journaux"
mkdir -p "$journaux"
programme="$(realpath "$construction/tests/test_singe")"
chien="$(realpath tests/chien_de_garde.sh)"
export journaux programme chien limite_reelle_s

jouer_une_graine() {
  local graine=$1
  local maison="$journaux/maison_$graine"
  mkdir -p "$maison"
  if HOME="$maison" SINGE_GRAINE="$graine" QT_QPA_PLATFORM=minimal QTEST_FUNCTION_TIMEOUT=900000000 \
    "$chien" "$limite_reelle_s" faketime -f "+0 x100" "$programme" partie >"$journaux/graine_$graine.log" 2>&1; then
    rm -rf "$maison" "$journaux/graine_$graine.log"
  else
    echo "graine $graine : DÉFAUT (journal $journaux/graine_$graine.log)"
  fi
}
export -f jouer_une_graine

debut=$SECONDS
seq "$premiere" $((premiere + parties - 1)) |
  xargs -P "$(($(nproc) * processus_par_coeur))" -I{} bash -c 'jouer_une_graine {}' | tee "$journaux/defauts.txt"
defauts=$(wc -l <"$journaux/defauts.txt")
echo "Singe : $parties parties (graines $premiere à $((premiere + parties - 1))), $defauts en défaut, $((SECONDS - debut)) s"
[ "$defauts" -eq 0 ]
