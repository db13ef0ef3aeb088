#!/bin/bash
# Fait dire les textes de resources/Sons par SVOX Pico, prépare chaque voix pour
# une grande salle, l'amène à la sonie commune (EBU R128, mesurée par ffmpeg) et
# la range en FLAC à côté de son texte, ses empreintes dans
# resources/Sons/manifeste.sha256. Seul qui change un texte ou un réglage en a
# besoin : la construction du jeu ne lit que les FLAC.
# Usage : tools/sons/parole.sh                      refait toutes les voix
#         tools/sons/parole.sh Dossier/Annonce ...  refait celles-ci
#         tools/sons/parole.sh --verifier           dit quelles voix sont à refaire
set -euo pipefail
outils=$(cd "$(dirname "$0")" && pwd)
sons=$(cd "$outils/../../resources/Sons" && pwd)
reglages=$outils/reglages_voix.sh
manifeste=$sons/manifeste.sha256
commande=tools/sons/parole.sh
# shellcheck source=reglages_voix.sh
source "$reglages"

empreinte() { sha256sum "$1" | cut -d' ' -f1; }
# Les niveaux des sons faits à la construction (lignes « niveau_ ») ne touchent
# aucune voix : les changer ne demande pas de les refaire.
empreinte_reglages() { grep -v '^niveau_' "$reglages" | sha256sum | cut -d' ' -f1; }
calcul() { awk "BEGIN { printf \"%.2f\", $1 }"; }
vrai() { awk "BEGIN { exit !($1) }"; }

# Chaque annonce, nommée par le chemin de son texte sans « .txt ».
annonces() { (cd "$sons" && find . -name '*.txt' | sed 's|^\./||; s|\.txt$||' | LC_ALL=C sort); }

declare -A au_manifeste=()
lire_manifeste() {
  [ -f "$manifeste" ] || return 0
  local chemin reste
  while read -r chemin reste; do
    [[ -z $chemin || $chemin == \#* ]] && continue
    au_manifeste[$chemin]=$reste
  done < "$manifeste"
}

probleme=0
signaler() { # annonce, ce qui ne va pas, ce qu'il faut faire
  echo "$1 : $2 ; $3" >&2
  probleme=1
}

verifier() {
  lire_manifeste
  local empreinte_reglages chemin texte reglage enregistrement
  empreinte_reglages=$(empreinte_reglages)
  for chemin in $(annonces); do
    local refaire="refaites-la avec $commande $chemin"
    if [ -z "${au_manifeste[$chemin]:-}" ]; then
      signaler "$chemin" "absente du manifeste" "$refaire"
      continue
    fi
    read -r texte reglage enregistrement <<< "${au_manifeste[$chemin]}"
    unset "au_manifeste[$chemin]"
    if [ ! -f "$sons/$chemin.flac" ]; then
      signaler "$chemin" "pas d'enregistrement" "$refaire"
    elif [ "$texte" != "$(empreinte "$sons/$chemin.txt")" ]; then
      signaler "$chemin" "son texte a changé depuis l'enregistrement" "$refaire"
    elif [ "$reglage" != "$empreinte_reglages" ]; then
      signaler "$chemin" "les réglages de voix ont changé depuis l'enregistrement" \
               "refaites toutes les voix avec $commande"
    elif [ "$enregistrement" != "$(empreinte "$sons/$chemin.flac")" ]; then
      signaler "$chemin" "l'enregistrement n'est pas celui que le manifeste a noté" "$refaire"
    fi
  done
  for chemin in "${!au_manifeste[@]}"; do
    signaler "$chemin" "notée au manifeste mais sans texte" \
             "supprimez resources/Sons/$chemin.flac et refaites n'importe quelle voix avec $commande pour la retirer"
  done
  while read -r flac; do
    [ -f "$sons/${flac%.flac}.txt" ] ||
      signaler "${flac%.flac}" "enregistrement sans texte" "supprimez resources/Sons/$flac"
  done < <(cd "$sons" && find . -name '*.flac' | sed 's|^\./||')
  [ $probleme -eq 0 ] && verifier_niveaux
  [ $probleme -eq 0 ] &&
    echo "Les $(annonces | wc -l) voix sont à jour de leurs textes et des réglages, à $sonie_voix LUFS."
  return $probleme
}

# Mesurer toutes les voix prend quelques secondes : seulement quand chacune est
# celle que le manifeste a notée, les autres étant de toute façon à refaire.
verifier_niveaux() {
  exiger_ffmpeg
  local chemins=() flacs=() mesures=() chemin i sortie sonie crete
  read -r -a chemins <<< "$(annonces | tr '\n' ' ')"
  for chemin in "${chemins[@]}"; do flacs+=("$sons/$chemin.flac"); done
  sortie=$(mesurer "${flacs[@]}") || { echo "ffmpeg n'a pas pu mesurer toutes les voix" >&2; exit 1; }
  mapfile -t mesures <<< "$sortie"
  for i in "${!chemins[@]}"; do
    read -r sonie crete <<< "${mesures[i]}"
    vrai "$sonie - $sonie_voix <= $ecart_sonie && $sonie_voix - $sonie <= $ecart_sonie && $crete <= $crete_vraie_max" ||
      signaler "${chemins[i]}" "son niveau a dérivé (sonie $sonie LUFS pour $sonie_voix ± $ecart_sonie, crête vraie $crete dBTP pour $crete_vraie_max au plus)" \
               "refaites-la avec $commande ${chemins[i]}"
  done
}

exiger_ffmpeg() {
  command -v ffmpeg >/dev/null && return 0
  echo "ffmpeg est introuvable : son filtre ebur128 mesure la sonie des voix. Installez le paquet Debian ffmpeg (sudo apt-get install ffmpeg)." >&2
  exit 1
}

# Sonie intégrée (LUFS) et crête vraie (dBTP) de chaque son, selon EBU R128 :
# un seul ffmpeg pour tous, bien plus vite qu'un par son ; chaque sortie écrit
# son bilan, dans l'ordre des sons.
mesurer() { # fichiers... -> une ligne « sonie crête » par fichier
  local entrees=() sorties=() i=0 fichier
  for fichier in "$@"; do
    entrees+=(-i "$fichier")
    sorties+=(-map "$i:a" -af ebur128=peak=true:framelog=verbose -f null -)
    i=$((i + 1))
  done
  ffmpeg -nostdin -hide_banner -nostats "${entrees[@]}" "${sorties[@]}" 2>&1 |
    awk -v attendus=$# '/^ *I:/ { sonie = $2 } /^ *Peak:/ { print sonie, $2; n++ } END { exit n != attendus }'
}

exiger_pico() {
  command -v pico2wave >/dev/null && return 0
  cat >&2 <<'FIN'
pico2wave est introuvable : c'est la voix de SVOX Pico, qui dit les annonces du jeu.
Il est dans le paquet libttspico-utils, rangé dans la section non-free de Debian
(multiverse sur Ubuntu), que ce script n'active pas à votre place.
  Debian 12 : ajoutez « non-free » aux composants de /etc/apt/sources.list.d/debian.sources
              (ligne « Components: main non-free »), ou à la ligne « deb » de /etc/apt/sources.list,
              puis : sudo apt-get update && sudo apt-get install libttspico-utils
  Ubuntu    : sudo add-apt-repository multiverse
              puis : sudo apt-get update && sudo apt-get install libttspico-utils
Relancez ensuite ce script.
FIN
  exit 1
}

# Le texte passe dans le balisage de Pico : ses caractères spéciaux sont échappés.
texte_balise() {
  local texte
  texte=$(sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g' "$1")
  printf '<pitch level="%s"><speed level="%s">%s</speed></pitch>' "$hauteur" "$vitesse" "$texte"
}

# -D : sans bruit de dithering, le même texte donne toujours les mêmes octets.
ecrire_flac() { # son.wav sortie.flac [effets sox...]
  sox -D -V1 "$1" -b 16 -C 8 "$2" "${@:3}"
}

# Le gain, puis le limiteur, suréchantillonné quatre fois pour tenir aussi la
# crête entre les échantillons.
limiter() { # son.wav sortie.flac gain
  local plafond
  plafond=$(awk -v d="$plafond_limiteur" 'BEGIN { print exp(d / 20 * log(10)) }')
  ffmpeg -nostdin -hide_banner -loglevel error -y -i "$1" \
    -af "volume=${3}dB,aresample=$((4 * taux)),alimiter=limit=$plafond:$limiteur:level=0:latency=1,aresample=$taux" \
    -c:a pcm_f32le "$travail/limite.wav"
  ecrire_flac "$travail/limite.wav" "$2"
}

# Un gain fixe amène le son à la sonie des voix. S'il portait la crête au-delà
# du plafond, le limiteur rabote les pointes, ce qui baisse la sonie : le gain
# se cherche alors par la méthode de la sécante, quelques essais suffisent.
mettre_a_la_sonie() { # son.wav sortie.flac
  local mesure sonie crete gain precision=0.1   # ebur128 ne donne qu'une décimale
  mesure=$(mesurer "$1")
  read -r sonie crete <<< "$mesure"
  gain=$(calcul "$sonie_voix - $sonie")
  if vrai "$crete + $gain <= $plafond_limiteur"; then
    ecrire_flac "$1" "$2" gain "$gain"
    reglage_sonie="gain $gain dB"
    return
  fi
  local gain_avant="" sonie_avant="" suivant
  for _ in $(seq 10); do
    limiter "$1" "$2" "$gain"
    mesure=$(mesurer "$2")
    read -r sonie crete <<< "$mesure"
    if vrai "$sonie - $sonie_voix <= $precision && $sonie_voix - $sonie <= $precision && $crete <= $crete_vraie_max"; then
      reglage_sonie="gain $gain dB et limiteur à $plafond_limiteur dBTP"
      return
    fi
    if [ -z "$gain_avant" ] || vrai "$sonie == $sonie_avant"; then
      suivant=$(calcul "$gain + $sonie_voix - $sonie")
    else
      suivant=$(calcul "$gain + ($sonie_voix - $sonie) * ($gain - $gain_avant) / ($sonie - $sonie_avant)")
    fi
    gain_avant=$gain sonie_avant=$sonie gain=$suivant
  done
  echo "$2 : la sonie de $sonie_voix LUFS n'est pas atteinte sous $crete_vraie_max dBTP (dernier essai : $sonie LUFS, $crete dBTP)" >&2
  exit 1
}

fabriquer() { # annonce
  local texte=$sons/$1.txt
  [ -f "$texte" ] || { echo "$1 : pas de texte $texte" >&2; exit 1; }
  pico2wave -l "$langue" -w "$travail/brut.wav" "$(texte_balise "$texte")"
  sox -D "$travail/brut.wav" "$travail/rogne.wav" "${rognage[@]}"
  # En flottants : rien n'est arrondi ni écrêté avant la mise à la sonie.
  sox -D "$travail/rogne.wav" -r "$taux" -c 1 -e floating-point -b 32 "$travail/salle.wav" "${salle[@]}"
  mettre_a_la_sonie "$travail/salle.wav" "$sons/$1.flac"
  refaite[$1]="$(empreinte "$texte") $(empreinte_reglages) $(empreinte "$sons/$1.flac")"
  local mesure
  mesure=$(mesurer "$sons/$1.flac")
  printf '%s : %.2f s, sonie et crête vraie %s, %s\n' "$1" "$(soxi -D "$sons/$1.flac")" "$mesure" "$reglage_sonie"
}

ecrire_manifeste() {
  local chemin
  {
    echo "# annonce, puis SHA-256 de son texte, des réglages (tools/sons/reglages_voix.sh, sans ses lignes niveau_) et de son FLAC."
    echo "# Écrit par $commande : ne pas modifier à la main."
    for chemin in $(annonces); do
      if [ -n "${refaite[$chemin]:-}" ]; then
        echo "$chemin ${refaite[$chemin]}"
      elif [ -n "${au_manifeste[$chemin]:-}" ]; then
        echo "$chemin ${au_manifeste[$chemin]}"
      fi
    done
  } > "$manifeste.nouveau"
  mv "$manifeste.nouveau" "$manifeste"
}

if [ "${1:-}" = --verifier ]; then
  verifier
  exit
fi

exiger_pico
exiger_ffmpeg
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
declare -A refaite=()
lire_manifeste
if [ $# -eq 0 ]; then
  set -- $(annonces)
fi
for annonce in "$@"; do
  fabriquer "${annonce%.txt}"
done
ecrire_manifeste
