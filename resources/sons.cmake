# Sons du jeu : les voix sont des enregistrements du dépôt (FLAC faits avec
# SVOX Pico par tools/sons/parole.sh à partir des textes de resources/Sons),
# que sox décode en WAV ; la sonnerie et les musiques sont jouées par sox à
# partir de leurs partitions (tools/sons), puis mises à leur niveau, choisi par
# rapport aux voix dans tools/sons/reglages_voix.sh. Aucune synthèse vocale à la
# construction.
find_program(SOX sox)
find_program(SOXI soxi)
if(NOT SOX OR NOT SOXI)
  message(FATAL_ERROR "sox est introuvable : il décode les voix et joue la sonnerie et les musiques. "
    "Installez le paquet Debian sox (apt-get install sox).")
endif()

set(DOSSIER_SOURCES_SONS ${CMAKE_CURRENT_LIST_DIR}/Sons)
set(DOSSIER_OUTILS_SONS ${CMAKE_CURRENT_LIST_DIR}/../tools/sons)
set(DOSSIER_SONS ${CMAKE_CURRENT_BINARY_DIR}/sons)
file(MAKE_DIRECTORY ${DOSSIER_SONS})
# Les sons joués avant leur mise au niveau, hors des sons embarqués.
set(DOSSIER_SONS_BRUTS ${CMAKE_CURRENT_BINARY_DIR}/sons_bruts)
file(MAKE_DIRECTORY ${DOSSIER_SONS_BRUTS})
set(NIVEAU bash ${DOSSIER_OUTILS_SONS}/niveau.sh)
set(OUTILS_NIVEAU ${DOSSIER_OUTILS_SONS}/niveau.sh ${DOSSIER_OUTILS_SONS}/reglages_voix.sh)

set(FICHIERS_SONS "")
set(LIGNES_SONS "")
macro(declarer_son chemin)
  list(APPEND FICHIERS_SONS ${DOSSIER_SONS}/${chemin}.wav)
  string(APPEND LIGNES_SONS "    <file alias=\"${chemin}.wav\">${DOSSIER_SONS}/${chemin}.wav</file>\n")
endmacro()

# Sous-titres : les temps de chaque phrase d'une voix, mesurés sur son FLAC par
# tools/sons/temps_des_phrases.sh et gardés à côté de lui ; ceux d'un son sans
# paroles, faits à la construction de son texte entre crochets et de sa durée.
set(LIGNES_SOUS_TITRES "")
macro(declarer_sous_titres chemin fichier)
  list(APPEND FICHIERS_SONS ${fichier})
  string(APPEND LIGNES_SOUS_TITRES "    <file alias=\"${chemin}.temps\">${fichier}</file>\n")
endmacro()
macro(sous_titrer_bruit chemin)
  add_custom_command(
    OUTPUT ${DOSSIER_SONS}/${chemin}.temps
    COMMAND bash ${DOSSIER_OUTILS_SONS}/temps_du_bruit.sh ${DOSSIER_SONS}/${chemin}.wav
            ${DOSSIER_SOURCES_SONS}/${chemin}.sous-titre ${DOSSIER_SONS}/${chemin}.temps
    DEPENDS ${DOSSIER_SONS}/${chemin}.wav ${DOSSIER_SOURCES_SONS}/${chemin}.sous-titre
            ${DOSSIER_OUTILS_SONS}/temps_du_bruit.sh
    COMMENT "Sous-titre : ${chemin}"
    VERBATIM)
  declarer_sous_titres(${chemin} ${DOSSIER_SONS}/${chemin}.temps)
endmacro()

# Le manifeste des voix en donne la liste : une annonce par ligne, son chemin d'abord.
set(MANIFESTE_VOIX ${DOSSIER_SOURCES_SONS}/manifeste.sha256)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${MANIFESTE_VOIX})
file(STRINGS ${MANIFESTE_VOIX} LIGNES_MANIFESTE ENCODING UTF-8 REGEX "^[^#]")
foreach(ligne IN LISTS LIGNES_MANIFESTE)
  string(REGEX REPLACE " .*" "" chemin "${ligne}")
  get_filename_component(dossier ${DOSSIER_SONS}/${chemin} DIRECTORY)
  file(MAKE_DIRECTORY ${dossier})
  add_custom_command(
    OUTPUT ${DOSSIER_SONS}/${chemin}.wav
    COMMAND ${SOX} ${DOSSIER_SOURCES_SONS}/${chemin}.flac -b 16 ${DOSSIER_SONS}/${chemin}.wav
    DEPENDS ${DOSSIER_SOURCES_SONS}/${chemin}.flac
    COMMENT "Voix : ${chemin}"
    VERBATIM)
  declarer_son(${chemin})
  if(EXISTS ${DOSSIER_SOURCES_SONS}/${chemin}.temps)
    declarer_sous_titres(${chemin} ${DOSSIER_SOURCES_SONS}/${chemin}.temps)
  endif()
endforeach()

set(JINGLE ${DOSSIER_SONS}/Explications_generales/Jingle.wav)
add_custom_command(
  OUTPUT ${JINGLE}
  COMMAND bash ${DOSSIER_OUTILS_SONS}/musique.sh
          ${DOSSIER_SOURCES_SONS}/Explications_generales/Jingle.partition ${DOSSIER_SONS_BRUTS}/Jingle.wav --duree 2.75
  COMMAND ${NIVEAU} jingle ${DOSSIER_SONS_BRUTS}/Jingle.wav ${JINGLE}
  DEPENDS ${DOSSIER_SOURCES_SONS}/Explications_generales/Jingle.partition ${DOSSIER_OUTILS_SONS}/musique.sh
          ${OUTILS_NIVEAU}
  COMMENT "Musique : jingle"
  VERBATIM)
declarer_son(Explications_generales/Jingle)
sous_titrer_bruit(Explications_generales/Jingle)

# Le jingle, à son niveau, puis la musique, au sien.
add_custom_command(
  OUTPUT ${DOSSIER_SONS}/Explications_generales/Jingleetmusique.wav
  COMMAND bash ${DOSSIER_OUTILS_SONS}/musique.sh
          ${DOSSIER_SOURCES_SONS}/Explications_generales/Jingleetmusique.partition ${DOSSIER_SONS_BRUTS}/Musique.wav
  COMMAND ${NIVEAU} musique ${DOSSIER_SONS_BRUTS}/Musique.wav ${DOSSIER_SONS_BRUTS}/Musique_au_niveau.wav
  COMMAND ${SOX} ${JINGLE} ${DOSSIER_SONS_BRUTS}/Musique_au_niveau.wav ${DOSSIER_SONS}/Explications_generales/Jingleetmusique.wav
  DEPENDS ${DOSSIER_SOURCES_SONS}/Explications_generales/Jingleetmusique.partition
          ${DOSSIER_OUTILS_SONS}/musique.sh ${OUTILS_NIVEAU} ${JINGLE}
  COMMENT "Musique : entrée du présentateur"
  VERBATIM)
declarer_son(Explications_generales/Jingleetmusique)
sous_titrer_bruit(Explications_generales/Jingleetmusique)

add_custom_command(
  OUTPUT ${DOSSIER_SONS}/Appels_pour_les_votes/Sonnerie.wav
  COMMAND bash ${DOSSIER_OUTILS_SONS}/sonnerie.sh ${DOSSIER_SONS_BRUTS}/Sonnerie.wav
  COMMAND ${NIVEAU} sonnerie ${DOSSIER_SONS_BRUTS}/Sonnerie.wav ${DOSSIER_SONS}/Appels_pour_les_votes/Sonnerie.wav
  DEPENDS ${DOSSIER_OUTILS_SONS}/sonnerie.sh ${OUTILS_NIVEAU}
  COMMENT "Sonnerie"
  VERBATIM)
declarer_son(Appels_pour_les_votes/Sonnerie)
sous_titrer_bruit(Appels_pour_les_votes/Sonnerie)

# Les WAV passent tels quels (sans compression) dans un fichier de ressources
# binaire que l'assembleur incruste dans un objet : quelques secondes de
# construction pour des dizaines de mégaoctets, là où un tableau C++ en
# demanderait des minutes.
configure_file(${CMAKE_CURRENT_LIST_DIR}/sons.qrc.in ${CMAKE_CURRENT_BINARY_DIR}/sons.qrc @ONLY)
set(RESSOURCES_SONS ${CMAKE_CURRENT_BINARY_DIR}/sons.rcc)
add_custom_command(
  OUTPUT ${RESSOURCES_SONS}
  COMMAND Qt5::rcc --binary --no-compress ${CMAKE_CURRENT_BINARY_DIR}/sons.qrc -o ${RESSOURCES_SONS}
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/sons.qrc ${FICHIERS_SONS}
  COMMENT "Assemblage des sons"
  VERBATIM)

set(SOURCE_SONS ${CMAKE_CURRENT_LIST_DIR}/../app/ressources_sons.cpp)
set_source_files_properties(${SOURCE_SONS} PROPERTIES OBJECT_DEPENDS ${RESSOURCES_SONS})
# Bibliothèque objet : ses objets sont liés directement dans chaque programme,
# y compris les tests, et s'enregistrent seuls au chargement.
add_library(le_sordane_sons OBJECT ${SOURCE_SONS} ${RESSOURCES_SONS})
target_compile_definitions(le_sordane_sons PRIVATE FICHIER_SONS_RCC=${RESSOURCES_SONS})
target_link_libraries(le_sordane_sons PRIVATE Qt5::Core)
set_target_properties(le_sordane_sons PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
set(FICHIERS_OBJETS_SONS $<TARGET_OBJECTS:le_sordane_sons>)
