#!/usr/bin/env bash
# Refait les images du guide de l'organisateur (docs/images, hors de git) : la
# vraie fenêtre en plein écran sous Xvfb, pendant une partie du mode test jouée
# sous temps accéléré (faketime), puis une page du récapitulatif d'exemple.
# L'écran est de 1920×1080 par défaut ; --ecran en donne un autre, et les images
# vont alors dans docs/images/LxH.
# Usage : tools/captures_guide.sh [--ecran LxH] [programme captures_guide] (construit dans build/ sinon)
set -euo pipefail
cd "$(dirname "$0")/.."
racine=$(pwd)
taille=1920x1080
images="$racine/docs/images"
if [ "${1:-}" = "--ecran" ]; then
  if ! [[ ${2:-} =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]]; then
    echo "Usage : $0 [--ecran LxH] [programme captures_guide]" >&2
    exit 2
  fi
  taille=$2
  images="$images/$taille"
  shift 2
fi
programme=${1:-}
if [ -z "$programme" ]; then
  tools/installer_dependances.sh tests
  for paquet in xvfb xauth; do
    dpkg-query -W -f='${Status}' "$paquet" 2>/dev/null | grep -q "install ok installed" \
      || { echo "Paquet manquant : $paquet (apt-get install xvfb xauth)" >&2; exit 1; }
  done
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build -j"$(nproc)" --target captures_guide exemple_recapitulatif
  programme=build/tools/captures_guide
fi
construction=$(dirname "$(dirname "$(realpath "$programme")")")
mkdir -p "$images"

temporaire=$(mktemp -d)
trap 'rm -rf "$temporaire"' EXIT
HOME="$temporaire" xvfb-run -a -s "-screen 0 ${taille}x24" \
  faketime -f "+0 x100" "$(realpath "$programme")" "$images"

# Une page de vote du récapitulatif, comme elle s'imprime.
QT_QPA_PLATFORM=offscreen "$construction/tools/exemple_recapitulatif" "$temporaire/recapitulatif.pdf" >/dev/null
pdftoppm -png -r 50 -f 2 -l 2 -singlefile "$temporaire/recapitulatif.pdf" "$images/recapitulatif"
echo "Images du guide dans $images"
