#!/usr/bin/env bash
# Lance toute la suite de tests d'un dossier de construction, comme ./tester et
# tools/stabilite.sh la lancent : deux tests par cœur, car sous temps accéléré un
# test attend surtout ses minuteurs ; les plus longs partent les premiers.
# Usage : tools/suite.sh DOSSIER_DE_CONSTRUCTION
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "Usage : $0 DOSSIER_DE_CONSTRUCTION" >&2
  exit 2
fi
tests_par_coeur=2

# Un faketime tué (test arrêté par son chien de garde, suite interrompue) laisse
# son sémaphore et sa mémoire partagée, nommés par son pid : le premier faketime
# qui reprend ce pid refuse alors de démarrer (« sem_open: File exists »). Ceux
# dont le processus n'existe plus sont effacés avant la suite.
for reste in /dev/shm/sem.faketime_sem_* /dev/shm/faketime_shm_*; do
  [ -e "$reste" ] || continue
  [ -d "/proc/${reste##*_}" ] || rm -f "$reste"
done
cd "$1"
exec ctest --output-on-failure -j"$(($(nproc) * tests_par_coeur))"
