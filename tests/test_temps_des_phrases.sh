#!/usr/bin/env bash
# Chaque son joué a ses sous-titres : chaque voix son fichier de temps, dont les
# phrases refont son texte, chaque son sans paroles son texte entre crochets.
# Les temps sont vérifiés sur l'enregistrement lui-même par sox, sans relire la
# mesure qui les a faits (silencedetect de ffmpeg) : chaque phrase commence
# juste après une vraie pause, et la dernière finit avant l'enregistrement.
# Usage : test_temps_des_phrases.sh <racine du dépôt> <dossier des sons construits>
set -euo pipefail
racine=$1
construits=$2
sons=$racine/resources/Sons
essais=$(mktemp -d)
trap 'rm -rf "$essais"' EXIT
# shellcheck source=essais_de_mesure.sh
source "$(dirname "$0")/essais_de_mesure.sh"

pause_s=0.3          # silence juste avant chaque phrase ; une phrase en laisse au moins 0,5 s
marge_s=0.02         # le silence détecté s'arrête un peu avant la reprise
extinction_s=0.05    # la voix s'éteint encore un instant sous le seuil de la mesure
attaque_s=0.15       # la phrase se fait entendre dans ce délai
seuil=0.02           # -34 dB : au-dessous, c'est du silence
commande=tools/sons/temps_des_phrases.sh

echec=0
echouer() { echo "ÉCHEC : $*" >&2; echec=1; }
crete() { # wav début durée
  sox "$1" -n trim "$2" "$3" stat 2>&1 | grep -v WARN |
    awk -F: '/^(Maximum|Minimum) amplitude/ { v = $2 + 0; if (v < 0) v = -v; if (v > m) m = v } END { print m + 0 }'
}
fort() { awk -v a="$1" -v s="$seuil" 'BEGIN { exit !(a > s) }'; }

# Écrit un défaut par ligne, rien si les temps tiennent sur l'enregistrement.
defauts() { # son temps
  local son=$1 duree debut fin phrase avant dernier_fin
  duree=$(soxi -D "$son")
  while IFS=$'\t' read -r bornes phrase; do
    read -r debut fin <<< "$bornes"
    dernier_fin=$fin
    if awk -v d="$debut" -v p="$pause_s" 'BEGIN { exit !(d >= p) }'; then
      avant=$(awk -v d="$debut" -v p="$pause_s" 'BEGIN { printf "%.3f", d - p }')
      fort "$(crete "$son" "$avant" "$(awk -v p="$pause_s" -v m="$marge_s" 'BEGIN { print p - m }')")" &&
        echo "« $phrase » ne suit pas une pause (à $debut s)"
    fi
    fort "$(crete "$son" "$debut" "$attaque_s")" || echo "« $phrase » ne s'entend pas à $debut s"
  done < <(grep -v '^#' "$2")
  if awk -v f="$dernier_fin" -v d="$duree" 'BEGIN { exit !(f > d) }'; then
    echo "la dernière phrase finit à $dernier_fin s, après l'enregistrement ($duree s)"
  elif fort "$(crete "$son" "$(awk -v f="$dernier_fin" -v m="$extinction_s" 'BEGIN { print f + m }')" "$duree" 2>/dev/null)"; then
    echo "la voix continue après la fin de la dernière phrase ($dernier_fin s)"
  fi
}

# Deux phrases faites exprès, et les sons où les temps doivent se voir faux.
printf '0.000 1.000\tUne.\n1.600 2.600\tDeux.\n' > "$essais/essai.temps"
fautifs=(
  "deux phrases et leurs pauses|synth 1 sine 440 gain -6 pad 0 0.6 repeat 1|"
  "pas de pause entre les phrases|synth 3.2 sine 440 gain -6|« Deux. » ne suit pas une pause"
  "voix qui continue|synth 1 sine 440 gain -6 pad 0 0.6 repeat 2 trim 0 4|la voix continue"
  "phrase muette|synth 1 sine 440 gain -6 pad 0 2.2|« Deux. » ne s'entend pas"
)
essayer_la_mesure "$essais" defauts "$essais/essai.temps" -- "${fautifs[@]}"

# Le texte, blancs simplifiés, comme la suite des phrases du fichier de temps.
texte_simple() { tr -s ' \n\t' ' ' < "$1" | sed 's/^ //; s/ $//'; }
phrases_jointes() { grep -v '^#' "$1" | cut -f2 | tr '\n' ' ' | sed 's/ $//'; }

nombre=0
while read -r flac; do
  annonce=${flac%.flac}
  temps=$sons/$annonce.temps
  nombre=$((nombre + 1))
  if [ ! -f "$temps" ]; then
    echouer "$annonce : pas de fichier de temps ; faites-le avec $commande $annonce"
    continue
  fi
  [ "$(texte_simple "$sons/$annonce.txt")" == "$(phrases_jointes "$temps")" ] ||
    echouer "$annonce : les phrases des temps ne sont plus celles du texte ; refaites-les avec $commande $annonce"
  while read -r defaut; do
    [ -n "$defaut" ] && echouer "$annonce : $defaut ; refaites les temps avec $commande $annonce"
  done <<< "$(defauts "$sons/$flac" "$temps")"
done < <(cd "$sons" && find . -name '*.flac' | sed 's|^\./||' | LC_ALL=C sort)

# Les sons faits à la construction : leur texte entre crochets, et leurs temps embarqués.
for bruit in Appels_pour_les_votes/Sonnerie Explications_generales/Jingle Explications_generales/Jingleetmusique; do
  texte=$sons/$bruit.sous-titre
  if ! grep -qx '\[.*\]' "$texte" 2>/dev/null; then
    echouer "$bruit : pas de texte entre crochets ; écrivez-le (par exemple [Sonnerie]) dans resources/Sons/$bruit.sous-titre"
  elif [ ! -f "$construits/$bruit.temps" ]; then
    echouer "$bruit : temps absents de la construction ; reconstruisez le jeu (cmake --build build)"
  fi
done

[ "$echec" -eq 0 ] && echo "$nombre voix et 3 sons sans paroles sous-titrés, temps vérifiés sur l'enregistrement"
exit "$echec"
