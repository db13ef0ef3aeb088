#!/bin/bash
# Amène un son fait à la construction (sonnerie, jingle, musique) à son niveau,
# « niveau_NOM » de tools/sons/reglages_voix.sh, par un simple gain. La sonie
# est mesurée selon ITU-R BS.1770, comme le fait EBU R128, avec sox et awk : la
# construction n'a besoin que de sox. Le test des sons la vérifie avec ffmpeg.
# Usage : niveau.sh NOM entree.wav sortie.wav
set -euo pipefail
outils=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=reglages_voix.sh
source "$outils/reglages_voix.sh"
nom=$1
entree=$2
sortie=$3
variable=niveau_$nom
niveau=${!variable:?"niveau_$nom manque dans $outils/reglages_voix.sh"}
taux=$(soxi -r "$entree")
reserve=12   # dB retirés avant les filtres, qui ne doivent rien écrêter, puis rendus

# Pondération K à ce taux : un plateau d'aigus puis un passe-haut, leurs
# coefficients tirés des prototypes analogiques de BS.1770.
ponderation() {
  awk -v taux="$taux" 'BEGIN {
    pi = atan2(0, -1)
    k = sin(pi * 1681.974450955533 / taux) / cos(pi * 1681.974450955533 / taux)
    q = 0.7071752369554196
    vh = exp(3.999843853973347 / 20 * log(10)); vb = exp(0.4996667741545416 * log(vh))
    a0 = 1 + k / q + k * k
    printf "biquad %.15g %.15g %.15g 1 %.15g %.15g ", (vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0,
           (vh - vb * k / q + k * k) / a0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0
    k = sin(pi * 38.13547087602444 / taux) / cos(pi * 38.13547087602444 / taux)
    q = 0.5003270373238773
    a0 = 1 + k / q + k * k
    printf "biquad 1 -2 1 1 %.15g %.15g\n", 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0
  }'
}

# Sonie intégrée : blocs de 400 ms glissant par 100 ms, seuil absolu à -70 LUFS,
# puis seuil relatif 10 LU sous la moyenne des blocs retenus.
sonie() {
  local filtres
  filtres=$(ponderation)
  # shellcheck disable=SC2086
  sox "$entree" -t raw -e signed -b 32 - gain "-$reserve" $filtres |
    od -An -v -td4 -w40 |
    awk -v pas=$((taux / 10)) -v reserve="$reserve" '
      function lufs(e) { return -0.691 + 10 * log(e) / log(10) + reserve }
      { for (i = 1; i <= NF; i++) { x = $i / 2147483648; e += x * x; if (++n == pas) { q[m++] = e / pas; e = 0; n = 0 } } }
      END {
        for (i = 3; i < m; i++) {
          b = (q[i] + q[i - 1] + q[i - 2] + q[i - 3]) / 4
          if (b > 0 && lufs(b) > -70) { blocs[k++] = b; somme += b }
        }
        if (k == 0) { print "silence"; exit }
        seuil = somme / k / 10; somme = 0; retenus = 0
        for (i = 0; i < k; i++) if (blocs[i] > seuil) { somme += blocs[i]; retenus++ }
        printf "%.2f\n", lufs(somme / retenus)
      }'
}

# Crête vraie : la plus haute crête du son suréchantillonné quatre fois.
crete_vraie() {
  sox "$entree" -n gain "-$reserve" rate -v $((4 * taux)) stats 2>&1 |
    awk -v reserve="$reserve" '/^Pk lev dB/ { printf "%.2f\n", $4 + reserve }'
}

mesure=$(sonie)
[ "$mesure" != silence ] || { echo "$entree : muet, aucun niveau à régler" >&2; exit 1; }
crete=$(crete_vraie)
gain=$(awk -v n="$niveau" -v s="$mesure" 'BEGIN { printf "%.2f", n - s }')
if awk -v c="$crete" -v g="$gain" -v max="$crete_vraie_max" 'BEGIN { exit !(c + g > max) }'; then
  echo "$nom : à $niveau LUFS, sa crête vraie monterait à $(awk -v c="$crete" -v g="$gain" 'BEGIN { print c + g }') dBTP," \
       "au-delà de $crete_vraie_max : baissez niveau_$nom dans $outils/reglages_voix.sh" >&2
  exit 1
fi
sox -D "$entree" -b 16 "$sortie" gain "$gain"
