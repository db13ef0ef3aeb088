#!/bin/bash
# Mesure sur chaque voix du dépôt l'instant où chaque phrase de son texte
# commence et finit, et l'écrit à côté de l'enregistrement (« .temps ») pour les
# sous-titres. Les silences sont ceux de l'enregistrement lui-même (silencedetect
# de ffmpeg) ; une virgule fait aussi une pause, plus courte : les phrases
# commencent après les plus longues, autant qu'il y a de fins de phrase, et la
# mesure refuse une voix où les deux sortes de pauses se confondent.
# Usage : tools/sons/temps_des_phrases.sh                      toutes les voix
#         tools/sons/temps_des_phrases.sh Dossier/Annonce ...  celles-ci
set -euo pipefail
sons=$(cd "$(dirname "$0")/../../resources/Sons" && pwd)
seuil_silence=-40dB
silence_min=0.15   # secondes ; plus court, c'est une consonne

# Le texte, une phrase par ligne : une phrase finit par . ! ? ou … suivi d'un blanc.
phrases() {
  perl -CSD -0777 -ne 's/\s+/ /g; s/^ | $//g; print join("\n", split /(?<=[.!?…]) /), "\n"' "$1"
}

# Les silences de l'enregistrement, « début fin » par ligne, puis « durée D ».
silences() {
  ffmpeg -hide_banner -nostats -i "$1" -af "silencedetect=noise=$seuil_silence:d=$silence_min" -f null - 2>&1 |
    awk '/silence_start/ { debut = $NF } /silence_end/ { print debut, $5 }'
  echo "durée $(soxi -D "$1")"
}

mesurer() { # annonce
  local annonce=$1
  local texte=$sons/$annonce.txt flac=$sons/$annonce.flac
  silences "$flac" | awk -v annonce="$annonce" -v n="$(phrases "$texte" | wc -l)" '
    $1 == "durée" { duree = $2; next }
    { debut[++k] = $1; fin[k] = $2 }
    END {
      parole_debut = 0; parole_fin = duree; premier = 1; dernier = k
      if (k >= 1 && debut[1] < 0.01) { parole_debut = fin[1]; premier = 2 }
      if (k >= premier && fin[k] > duree - 0.01) { parole_fin = debut[k]; dernier = k - 1 }
      # Les n-1 pauses les plus longues séparent les phrases.
      for (i = premier; i <= dernier; ++i) pris[i] = 0
      for (j = 1; j < n; ++j) {
        meilleur = 0
        for (i = premier; i <= dernier; ++i)
          if (!pris[i] && (!meilleur || fin[i] - debut[i] > fin[meilleur] - debut[meilleur])) meilleur = i
        if (!meilleur) { printf "%s : %d phrases mais %d pauses\n", annonce, n, j - 1 > "/dev/stderr"; exit 1 }
        pris[meilleur] = 1
      }
      plus_courte_prise = 1e9; plus_longue_laissee = 0
      for (i = premier; i <= dernier; ++i) {
        d = fin[i] - debut[i]
        if (pris[i] && d < plus_courte_prise) plus_courte_prise = d
        if (!pris[i] && d > plus_longue_laissee) plus_longue_laissee = d
      }
      if (n > 1 && plus_courte_prise <= plus_longue_laissee) {
        printf "%s : pause de phrase (%.2f s) pas plus longue qu une pause de virgule (%.2f s)\n",
               annonce, plus_courte_prise, plus_longue_laissee > "/dev/stderr"
        exit 1
      }
      printf "%.3f", parole_debut
      for (i = premier; i <= dernier; ++i) if (pris[i]) printf " %.3f\n%.3f", debut[i], fin[i]
      printf " %.3f\n", parole_fin
    }' > "$sons/$annonce.bornes"
  {
    echo "# début et fin (s) de chaque phrase dans l'enregistrement, puis la phrase."
    echo "# Écrit par tools/sons/temps_des_phrases.sh : ne pas modifier à la main."
    paste -d '\t' "$sons/$annonce.bornes" <(phrases "$texte")
  } > "$sons/$annonce.temps"
  rm "$sons/$annonce.bornes"
}

if [ $# -eq 0 ]; then
  mapfile -t annonces < <(cd "$sons" && find . -name '*.flac' | sed 's|^\./||; s|\.flac$||' | LC_ALL=C sort)
else
  annonces=("$@")
fi
for annonce in "${annonces[@]}"; do
  mesurer "$annonce"
done
echo "${#annonces[@]} voix mesurées."
