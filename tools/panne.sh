#!/usr/bin/env bash
# Coupures de courant : N graines à partir de la première donnée (1 par défaut),
# deux processus par cœur. Pour chaque graine, tests/panne joue une soirée de
# test sous temps accéléré (faketime x100) et reçoit SIGKILL à un instant tiré
# de la graine ; un second processus la reprend par « Charger une partie », la
# mène au bout et la confronte au témoin du premier. Bilan : bulletins perdus,
# comptés deux fois, résultats finaux changés ; rend 1 s'il y a eu un défaut.
# Usage : tools/panne.sh N [premier_germe] (construction dans build/)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ] || ! [[ $1 =~ ^[1-9][0-9]*$ ]] || { [ $# -ge 2 ] && ! [[ $2 =~ ^[0-9]+$ ]]; }; then
  echo "Usage : $0 NOMBRE_DE_COUPURES [premier_germe]" >&2
  exit 2
fi
coupures=$1
premier=${2:-1}
construction=${CONSTRUCTION:-build}
processus_par_coeur=2
# Une soirée de test entière dure une vingtaine de secondes réelles : la coupure tombe dedans.
instant_max_ds=250
instant_min_ds=25

if [ ! -f "$construction/CMakeCache.txt" ]; then
  cmake -S . -B "$construction" -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$construction" --target panne -j2 >/dev/null

dossier="$(realpath "$construction")/panne"
rm -rf "$dossier"
mkdir -p "$dossier"
programme="$(realpath "$construction/tests/panne")"
chien="$(realpath tests/chien_de_garde.sh)"
temps_accelere="$(dpkg -L libfaketime 2>/dev/null | grep -m1 'libfaketime.so.1$' || echo /usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1)"
export dossier programme chien temps_accelere instant_max_ds instant_min_ds

couper_une_graine() {
  local germe=$1
  local maison="$dossier/maison_$germe"
  local temoin="$dossier/temoin_$germe.txt"
  mkdir -p "$maison"
  # L'instant de la coupure, en dixièmes de seconde réelle, tiré de la graine.
  local instant=$(( instant_min_ds + (germe * 7919) % (instant_max_ds - instant_min_ds) ))
  # faketime par LD_PRELOAD : le processus tué est le jeu lui-même, par son pid.
  HOME="$maison" QT_QPA_PLATFORM=offscreen LD_PRELOAD="$temps_accelere" FAKETIME="+0 x100" \
    "$programme" jouer "$germe" "$temoin" >"$dossier/jouer_$germe.log" 2>&1 &
  local pid=$!
  sleep "$(printf '%d.%d' $((instant / 10)) $((instant % 10)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # Tué, le jeu n'a pas effacé le sémaphore et la mémoire partagée que faketime
  # nomme par son pid : un faketime qui reprendrait ce pid ne démarrerait pas.
  rm -f "/dev/shm/sem.faketime_sem_$pid" "/dev/shm/faketime_shm_$pid"
  if HOME="$maison" QT_QPA_PLATFORM=offscreen QTEST_FUNCTION_TIMEOUT=900000000 \
    "$chien" 300 env LD_PRELOAD="$temps_accelere" FAKETIME="+0 x100" "$programme" reprendre "$germe" "$temoin" >"$dossier/reprendre_$germe.log" 2>&1; then
    grep -h '^germe' "$dossier/reprendre_$germe.log"
    rm -rf "$maison" "$dossier/jouer_$germe.log"
  else
    grep -h '^germe' "$dossier/reprendre_$germe.log" || echo "germe $germe : bloque (journal $dossier/reprendre_$germe.log)"
  fi
}
export -f couper_une_graine

debut=$SECONDS
seq "$premier" $((premier + coupures - 1)) |
  xargs -P "$(($(nproc) * processus_par_coeur))" -I{} bash -c 'couper_une_graine {}' | tee "$dossier/bilan.txt"
compter() { grep -c "$1" "$dossier/bilan.txt" || true; }
echo "$coupures coupures en $((SECONDS - debut)) s : $(compter ': ok$') reprises sans défaut ;" \
  "bulletins perdus $(compter perdu), comptés deux fois $(compter double), résultats finaux changés $(compter change)," \
  "temps repris à plus de 10 s $(compter temps), boîtes $(compter boite), blocages $(compter bloque)"
[ "$(compter ': ok$')" -eq "$coupures" ]
