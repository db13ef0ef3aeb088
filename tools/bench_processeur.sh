#!/bin/bash
# Part d'un cœur que le jeu prend sur la page du discours d'une soirée de test,
# celle dont le fond animé change d'image toutes les 150 ms : la page qui use
# le plus la batterie d'un portable, à la taille d'écran donnée.
# Usage : tools/bench_processeur.sh chemin/vers/le_sordane [LxH, 1920x1080 par défaut] [secondes, 30]
# Ne construit rien. Vraie fenêtre en plein écran sous Xvfb + openbox ; le clic
# sur « Lancer un test » passe par xdotool (paquets xvfb, openbox, xdotool).
set -euo pipefail
programme=$(realpath "$1")
taille=${2:-1920x1080}
duree_s=${3:-30}
largeur=${taille%x*}
hauteur=${taille#*x}
accueil_s=5      # le jeu démarré, sa page d'accueil peinte
discours_s=4     # la soirée de test lancée, le discours commencé
# « Lancer un test », troisième bouton de l'accueil, au milieu de l'écran.
bouton_test_x=$((largeur / 2))
bouton_test_y=$((hauteur * 622 / 1000))

source "$(dirname "$0")/ecran_virtuel.sh"
travail=$(mktemp -d)
jeu=""
nettoyer() {
  if [ -n "$jeu" ]; then
    kill "$jeu" 2>/dev/null || true
    wait "$jeu" 2>/dev/null || true
  fi
  arreter_ecran_virtuel
  rm -rf "$travail"
}
trap nettoyer EXIT
demarrer_ecran_virtuel "${taille}x24"

HOME=$travail "$programme" >"$travail/jeu.log" 2>&1 &
jeu=$!
sleep $accueil_s
image_accueil=$(md5sum <"$FICHIER_ECRAN")
xdotool mousemove $bouton_test_x $bouton_test_y click 1
sleep $discours_s
if [ "$(md5sum <"$FICHIER_ECRAN")" = "$image_accueil" ]; then
  echo "la soirée de test n'a pas commencé : l'écran montre toujours l'accueil" >&2
  exit 1
fi
temps_processeur() { awk '{ print $14 + $15 }' "/proc/$jeu/stat"; }
avant=$(temps_processeur)
sleep "$duree_s"
apres=$(temps_processeur)
kill -0 "$jeu" 2>/dev/null || { echo "le jeu s'est arrêté pendant la mesure" >&2; exit 1; }
awk -v t=$((apres - avant)) -v hz="$(getconf CLK_TCK)" -v d="$duree_s" -v e="$taille" \
  'BEGIN { printf "%s : %.1f %% d'"'"'un cœur sur la page du discours\n", e, 100 * t / hz / d }'
