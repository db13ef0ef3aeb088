#!/usr/bin/env bash
# Dérive d'un compte à rebours de 5 minutes par rapport à l'horloge, dans les
# quatre cas : machine au repos ou deux cœurs occupés par stress-ng, temps réel
# (x1) ou accéléré par faketime (x10). Chaque cas est un vote de 300 s de
# l'horloge du programme : 5 minutes réelles en x1, 30 s en x10 (11 minutes en tout).
# Usage : tools/bench_derive.sh [dossier de construction, build par défaut] [programme]
# Le programme, s'il est donné, remplace celui de la construction (pour mesurer
# une autre version du jeu avec le même banc).
set -euo pipefail
cd "$(dirname "$0")/.."
construction=${1:-build}
programme=${2:-}
for outil in faketime stress-ng; do
  command -v "$outil" >/dev/null || { echo "$outil est introuvable (paquet Debian $outil)" >&2; exit 1; }
done
if [ -z "$programme" ]; then
  cmake --build "$construction" --target bench_derive -j2 >/dev/null
  programme=$construction/tools/bench_derive
fi

charge=""
arreter_la_charge() {
  if [ -n "$charge" ]; then
    kill -TERM "$charge" 2>/dev/null || true
    wait "$charge" 2>/dev/null || true
    charge=""
  fi
}
trap arreter_la_charge EXIT

for occupation in repos charge; do
  for vitesse in x1 x10; do
    if [ "$occupation" = charge ]; then
      stress-ng --cpu 2 --quiet &
      charge=$!
    fi
    resultat=$(faketime -f "+0 $vitesse" "$programme" 2>/dev/null)
    arreter_la_charge
    printf '%-6s %-4s %s\n' "$occupation" "$vitesse" "$resultat"
  done
done
