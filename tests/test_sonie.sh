#!/usr/bin/env bash
# La sonie de chaque son que le programme embarque, mesurée selon EBU R128 par
# le filtre ebur128 de ffmpeg : toutes les voix, noms des accusés compris, à la
# même sonie, sans que leur crête vraie dépasse le maximum ; la sonnerie, le
# jingle et la musique aux niveaux choisis par rapport aux voix. Cibles et
# niveaux sont ceux de tools/sons/reglages_voix.sh. La mesure est d'abord
# essayée sur des sons faits exprès, puis niveau.sh sur un niveau intenable.
# Usage : test_sonie.sh <racine du dépôt> <dossier des sons construits>
set -euo pipefail
racine=$1
sons=$2
essais=$(mktemp -d)
trap 'rm -rf "$essais"' EXIT
# shellcheck source=essais_de_mesure.sh
source "$(dirname "$0")/essais_de_mesure.sh"
# shellcheck source=../tools/sons/reglages_voix.sh
source "$racine/tools/sons/reglages_voix.sh"
voix_min=35

echec=0
echouer() { echo "ÉCHEC : $*" >&2; echec=1; }

command -v ffmpeg >/dev/null || {
  echo "ÉCHEC : ffmpeg est introuvable ; installez-le avec tools/installer_dependances.sh tests" >&2
  exit 1
}

# Les sons faits à la construction et leur niveau ; tous les autres sont des voix.
declare -A niveaux=(
  [Appels_pour_les_votes/Sonnerie.wav]=$niveau_sonnerie
  [Explications_generales/Jingle.wav]=$niveau_jingle
  [Explications_generales/Jingleetmusique.wav]=$niveau_musique
)

mesurer() { # fichier -> « sonie crête »
  ffmpeg -nostdin -hide_banner -nostats -i "$1" -af ebur128=peak=true:framelog=verbose -f null - 2>&1 |
    awk '/^ *I:/ { sonie = $2 } /^ *Peak:/ { crete = $2 } END { print sonie, crete }'
}

# Écrit ce qui ne va pas dans le son, rien s'il est bon ; puis une ligne de mesures sur stderr.
defauts() { # wav sonie_voulue
  local mesure sonie crete
  mesure=$(mesurer "$1")
  read -r sonie crete <<< "$mesure"
  awk -v s="$sonie" -v v="$2" -v e="$ecart_sonie" 'BEGIN { exit !(s - v > e || v - s > e) }' &&
    echo "sonie $sonie LUFS, hors de $2 ± $ecart_sonie"
  awk -v c="$crete" -v m="$crete_vraie_max" 'BEGIN { exit !(c > m) }' &&
    echo "crête vraie $crete dBTP, au-delà de $crete_vraie_max"
  printf '%-58s %6s LUFS (voulu %s)  crête vraie %5s dBTP\n' "${1#"$sons"/}" "$sonie" "$2" "$crete" >&2
}

# Sons faits exprès : nom | fabrication par sox | défaut attendu. Un sinus de
# 1 kHz à A dB pleine échelle mesure A - 3 LUFS.
sinus() { awk -v d="$1" -v c="$sonie_voix" 'BEGIN { printf "synth 2 sine 1000 gain %s", c + 3 + d }'; }
coup=$(awk -v m="$crete_vraie_max" 'BEGIN { printf "synth 0.005 sine 1000 gain %s", m + 0.5 }')
fautifs=(
  "à la cible|$(sinus 0)|"
  "trop bas|$(sinus -4)|sonie"
  "trop fort|$(sinus 3)|sonie"
  "un coup au-dessus de la crête|$coup : $(sinus 0)|crête vraie"
)
essayer_la_mesure "$essais" defauts "$sonie_voix" -- "${fautifs[@]}"

voix=0
generes=0
while read -r wav; do
  chemin=${wav#"$sons"/}
  voulu=${niveaux[$chemin]:-$sonie_voix}
  if [ -n "${niveaux[$chemin]:-}" ]; then generes=$((generes + 1)); else voix=$((voix + 1)); fi
  while read -r defaut; do
    [ -n "$defaut" ] && echouer "$chemin : $defaut"
  done <<< "$(defauts "$wav" "$voulu")"
done < <(find "$sons" -name '*.wav' | LC_ALL=C sort)
[ "$voix" -ge "$voix_min" ] || echouer "seulement $voix voix trouvées dans $sons (au moins $voix_min)"
[ "$generes" -eq "${#niveaux[@]}" ] || echouer "$generes sons faits à la construction trouvés sur ${#niveaux[@]}"

# Un niveau que la crête vraie ne permet pas : niveau.sh refuse et dit quoi changer.
mkdir -p "$essais/outils"
cp "$racine"/tools/sons/niveau.sh "$racine"/tools/sons/reglages_voix.sh "$essais/outils/"
sed -i 's/^niveau_sonnerie=.*/niveau_sonnerie=-3/' "$essais/outils/reglages_voix.sh"
sox -D -n -r 24000 -b 16 -c 1 "$essais/sonnerie.wav" synth 2 sine 1000 gain -20
if bash "$essais/outils/niveau.sh" sonnerie "$essais/sonnerie.wav" "$essais/forte.wav" 2> "$essais/messages"; then
  echouer "niveau.sh accepte de porter la sonnerie à -3 LUFS, crête vraie à 0 dBTP"
fi
grep -q "baissez niveau_sonnerie" "$essais/messages" ||
  echouer "niveau.sh ne dit pas quel niveau baisser : $(cat "$essais/messages")"

[ "$echec" -eq 0 ] &&
  echo "$voix voix à $sonie_voix LUFS et $generes sons à leur niveau, crêtes vraies sous $crete_vraie_max dBTP"
exit "$echec"
