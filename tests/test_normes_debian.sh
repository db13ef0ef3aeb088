#!/usr/bin/env bash
# Le paquet aux normes de Debian : lintian sans erreur ni avertissement, la fiche
# AppStream validée par appstreamcli, la page de manuel rendue sans avertissement
# de la manière de lintian. Les notes de lintian sont affichées sans faire échouer.
# Le lintian d'un autre système relève d'autres choses : ailleurs qu'avec celui de
# Debian 12, le test se dit sauté et pourquoi.
# Usage : test_normes_debian.sh <dossier de construction>
set -euo pipefail
construction=$(realpath "$1")
code_saute=77
version_lintian_attendue=2.116
identifiant=fr.lesordane.le_sordane

if ! command -v lintian >/dev/null; then
  echo "Sauté : lintian absent (paquet Debian lintian, installé par tools/installer_dependances.sh tests)"
  exit "$code_saute"
fi
version_lintian=$(lintian --version | sed -n 's/^Lintian v//p')
case "$version_lintian" in
  "$version_lintian_attendue".*) ;;
  *)
    echo "Sauté : lintian $version_lintian n'est pas celui de Debian 12 ($version_lintian_attendue), ses règles diffèrent"
    exit "$code_saute"
    ;;
esac

dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
echec=0
echouer() {
  echo "ÉCHEC : $*" >&2
  echec=1
}

(cd "$dossier" && cpack --config "$construction/CPackConfig.cmake" -B "$dossier/paquet" >/dev/null)
paquet=$(ls "$dossier"/paquet/le-sordane_*.deb 2>/dev/null | head -n 1)
if [ -z "$paquet" ]; then
  echouer "cpack n'a pas fait de paquet le-sordane_*.deb"
  exit 1
fi

# 1. lintian, notes comprises ; seules les erreurs et les avertissements comptent.
lintian --display-info --fail-on none "$paquet" >"$dossier/lintian.txt" 2>&1 || echouer "lintian n'a pas pu examiner le paquet"
cat "$dossier/lintian.txt"
if grep -Eq '^[EW]: ' "$dossier/lintian.txt"; then
  echouer "lintian relève des erreurs ou des avertissements"
fi

# 2. La fiche AppStream telle que le paquet l'installe.
dpkg -x "$paquet" "$dossier/racine"
fiche="$dossier/racine/usr/share/metainfo/$identifiant.metainfo.xml"
if ! appstreamcli validate --no-net --explain "$fiche" >"$dossier/appstream.txt" 2>&1; then
  echouer "appstreamcli refuse la fiche $identifiant.metainfo.xml"
fi
cat "$dossier/appstream.txt"
if grep -Eq '^[EW]: ' "$dossier/appstream.txt"; then
  echouer "appstreamcli relève des erreurs ou des avertissements"
fi
grep -q '<launchable type="desktop-id">le-sordane.desktop</launchable>' "$fiche" ||
  echouer "la fiche AppStream ne lance pas l'entrée de menu le-sordane.desktop"
[ -f "$dossier/racine/usr/share/applications/le-sordane.desktop" ] ||
  echouer "l'entrée de menu nommée par la fiche AppStream n'est pas installée"

# 3. La page de manuel, rendue comme lintian la rend : rien ne doit s'afficher.
page="$dossier/racine/usr/share/man/man6/le_sordane.6.gz"
remarques_man=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
[ -z "$remarques_man" ] || echouer "la page de manuel se rend avec des avertissements : $remarques_man"

[ "$echec" -eq 0 ] && echo "Paquet aux normes de Debian : $(basename "$paquet")"
exit "$echec"
