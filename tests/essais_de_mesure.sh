# Outil des tests des sons (à sourcer) : une mesure est d'abord essayée sur des
# sons faits exprès par sox, chacun avec le défaut qu'elle doit y repérer.
# essayer_la_mesure <dossier> <mesure> [arguments après le fichier...] -- "nom|fabrication sox|défaut attendu"...
# La mesure reçoit le fichier puis les arguments, et écrit un défaut par ligne ;
# un défaut attendu vide veut un son sans défaut. Les échecs passent par echouer.
essayer_la_mesure() {
  local dossier=$1 mesure=() ligne nom fabrication attendu trouve
  shift
  while [ "$1" != -- ]; do
    mesure+=("$1")
    shift
  done
  shift
  for ligne in "$@"; do
    IFS='|' read -r nom fabrication attendu <<< "$ligne"
    # shellcheck disable=SC2086
    sox -D -n -r 16000 -b 16 -c 1 "$dossier/essai.wav" $fabrication 2>/dev/null
    trouve=$("${mesure[0]}" "$dossier/essai.wav" "${mesure[@]:1}" 2>/dev/null)
    if [ -z "$attendu" ]; then
      [ -z "$trouve" ] || echouer "essai « $nom » : défaut inattendu : $trouve"
    else
      grep -q "^$attendu" <<< "$trouve" || echouer "essai « $nom » : « $attendu » non repéré (repéré : ${trouve:-rien})"
    fi
  done
}
