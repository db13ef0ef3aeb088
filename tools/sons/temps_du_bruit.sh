#!/bin/bash
# Le fichier de temps d'un son sans paroles, fait à la construction : son texte
# entre crochets du début à la fin du son.
# Usage : temps_du_bruit.sh son.wav texte.sous-titre sortie.temps
set -euo pipefail
printf '0.000 %.3f\t%s\n' "$(soxi -D "$1")" "$(head -n 1 "$2")" > "$3"
