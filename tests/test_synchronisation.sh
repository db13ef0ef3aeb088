#!/usr/bin/env bash
# Un bulletin atteint le disque avant son remerciement : sous strace, la ligne
# du journal est écrite puis synchronisée (fdatasync) avant que le test voie
# « … merci d'avoir voté. » ; le journal neuf est synchronisé avant d'être
# renommé, et son dossier après. Un SIGKILL seul ne le montrerait pas : le noyau
# écrit encore son cache après la mort du processus.
# Usage : test_synchronisation.sh programme_test_coupure
set -euo pipefail
programme=$1
trace=$(mktemp)
trap 'rm -f "$trace"' EXIT
# Sous sanitiseurs, LeakSanitizer refuse de tourner sous ptrace (strace) : les
# fuites sont cherchées par les autres tests de test_coupure.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"
fi
strace -f -qq -s 200 -e trace=openat,write,fsync,fdatasync,rename,renameat,renameat2,linkat -o "$trace" \
  faketime -f "+0 x100" "$programme" bulletin_synchronise >/dev/null 2>&1
python3 - "$trace" <<'PY'
import re, sys
lignes = open(sys.argv[1], encoding="utf-8", errors="replace").read().splitlines()
journal = "sauvegarde-en-cours.txt"
ouverts = {}          # fd -> chemin
ecrit_bulletin = synchro_bulletin = remerciement = None
renomme = synchro_avant_renommage = synchro_dossier = None
ecrits_non_synchros = {}
for i, l in enumerate(lignes):
    m = re.search(r'openat\(.*?"([^"]+)", ([A-Z_|]+).*\) = (\d+)$', l)
    if m:
        ouverts[m.group(3)] = (m.group(1), m.group(2))
        continue
    m = re.search(r'^\d+\s+write\((\d+), "(.*)", \d+\)', l)
    if m:
        fd, texte = m.groups()
        chemin = ouverts.get(fd, ("", ""))[0]
        if fd == "2" and "REMERCIEMENT" in texte and remerciement is None:
            remerciement = i
        if journal in chemin:
            ecrits_non_synchros[fd] = i
            if ";bulletin;" in texte and ecrit_bulletin is None:
                ecrit_bulletin = (i, fd)
        continue
    m = re.search(r'(fsync|fdatasync)\((\d+)\)', l)
    if m:
        fd = m.group(2)
        chemin, drapeaux = ouverts.get(fd, ("", ""))
        if ecrit_bulletin and fd == ecrit_bulletin[1] and synchro_bulletin is None and i > ecrit_bulletin[0]:
            synchro_bulletin = i
        if (journal in chemin or "O_TMPFILE" in drapeaux) and renomme is None:
            synchro_avant_renommage = i
        if "O_DIRECTORY" in drapeaux and renomme is not None and synchro_dossier is None:
            synchro_dossier = i
        continue
    # QSaveFile nomme son fichier par linkat (O_TMPFILE) ou par rename.
    m = re.search(r'(rename|renameat2?|linkat)\(.*"([^"]*)".*"([^"]+)"', l)
    if m and m.group(3).endswith(journal) and renomme is None:
        renomme = i
defauts = []
if ecrit_bulletin is None: defauts.append("aucune ligne de bulletin écrite au journal")
if synchro_bulletin is None: defauts.append("ligne du bulletin jamais synchronisée")
if remerciement is None: defauts.append("remerciement jamais vu")
if not defauts and not (ecrit_bulletin[0] < synchro_bulletin < remerciement):
    defauts.append("remerciement avant la synchronisation du bulletin")
if renomme is None or synchro_avant_renommage is None or synchro_avant_renommage > renomme:
    defauts.append("journal neuf renommé sans être synchronisé")
if synchro_dossier is None:
    defauts.append("dossier du journal jamais synchronisé après le renommage")
if defauts:
    print("\n".join(defauts))
    sys.exit(1)
print("bulletin écrit ligne %d, synchronisé ligne %d, remercié ligne %d ; journal neuf synchronisé ligne %d, renommé ligne %d, dossier synchronisé ligne %d"
      % (ecrit_bulletin[0], synchro_bulletin, remerciement, synchro_avant_renommage, renomme, synchro_dossier))
PY
