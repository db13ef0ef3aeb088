#!/usr/bin/env bash
# Lance une commande sur un écran X virtuel de la taille donnée, le bureau réglé
# à la résolution donnée (Xft.dpi, comme un bureau mis à l'échelle), sans
# gestionnaire de fenêtres : le jeu prend l'écran entier lui-même.
# Usage : tests/sous_xvfb.sh LARGEURxHAUTEUR POINTS_PAR_POUCE commande [arguments...]
set -uo pipefail
geometrie=$1
ppp=$2
shift 2
# shellcheck source=../tools/ecran_virtuel.sh
source "$(dirname "$0")/../tools/ecran_virtuel.sh"

dossier=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${geometrie}x24" -dpi "$ppp" -nolisten tcp \
    3>"$dossier/affichage" 2>"$dossier/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$dossier"' EXIT
if ! attendre 400 grep -q '[0-9]' "$dossier/affichage"; then
    echo "Xvfb ne démarre pas :" >&2
    cat "$dossier/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(tr -dc '0-9' <"$dossier/affichage")"
export QT_QPA_PLATFORM=xcb
echo "Xft.dpi: $ppp" | xrdb -merge
"$@"
