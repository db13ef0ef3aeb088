# Installation comme un jeu de bureau (cmake --install) et paquet Debian (cpack) :
# le programme parmi les jeux, son entrée de menu, sa fiche AppStream, son icône à
# chaque taille, sa page de manuel, et dans sa documentation le journal des
# versions, le copyright et la licence des polices.
include(GNUInstallDirs)
set(DOSSIER_DES_JEUX games)
set(CPACK_PACKAGE_CONTACT "Le Sordane <organisateur@le-sordane.invalid>")
# La date de la version, au format du journal d'un paquet Debian ; la page de
# manuel et la fiche AppStream la reprennent en AAAA-MM-JJ.
set(DATE_DE_VERSION_JOURNAL "Sun, 13 Dec 2026 12:00:00 +0000")
string(REGEX MATCH "([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9]+)" _ "${DATE_DE_VERSION_JOURNAL}")
set(NOMS_DES_MOIS Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND NOMS_DES_MOIS ${CMAKE_MATCH_2} index_du_mois)
math(EXPR mois "${index_du_mois} + 1")
if(mois LESS 10)
  set(mois 0${mois})
endif()
set(DATE_DE_VERSION ${CMAKE_MATCH_3}-${mois}-${CMAKE_MATCH_1})
set(IDENTIFIANT_APPSTREAM fr.lesordane.le_sordane)

install(TARGETS le_sordane RUNTIME DESTINATION ${DOSSIER_DES_JEUX})
# Dépouillé (cpack, cmake --install --strip), le programme perd aussi la section
# .comment, le nom du compilateur, comme le fait la construction d'un paquet Debian.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${DOSSIER_DES_JEUX}/le_sordane\" RESULT_VARIABLE code)
    if(NOT code EQUAL 0)
      message(FATAL_ERROR \"objcopy n'a pas retiré la section .comment du programme\")
    endif()
  endif()")
# L'entrée de menu lance le programme par son chemin installé, connu à
# l'installation seulement : les jeux ne sont pas dans le PATH de tous les systèmes.
# Elle est écrite à sa place même, pour que deux installations à la fois (cpack et
# cmake --install) n'écrivent pas le même fichier.
install(CODE "
  set(CHEMIN_DU_PROGRAMME \"\${CMAKE_INSTALL_PREFIX}/${DOSSIER_DES_JEUX}/le_sordane\")
  set(entree \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/le-sordane.desktop\")
  message(STATUS \"Installing: \${entree}\")
  configure_file(\"${PROJECT_SOURCE_DIR}/resources/Bureau/le-sordane.desktop.in\" \"\${entree}\" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${entree}\")")
configure_file(${PROJECT_SOURCE_DIR}/resources/Bureau/${IDENTIFIANT_APPSTREAM}.metainfo.xml.in
  ${PROJECT_BINARY_DIR}/${IDENTIFIANT_APPSTREAM}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${IDENTIFIANT_APPSTREAM}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(taille IN LISTS TAILLES_ICONE)
  install(FILES ${DOSSIER_IMAGES}/icone_${taille}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${taille}x${taille}/apps
    RENAME le-sordane.png)
endforeach()

# Page de manuel et journal compressés comme Debian les veut : au plus fort, sans
# date ni nom dans l'en-tête. Sous Unix seulement, où l'on trouve gzip et man.
set(DOSSIER_DOCUMENTATION ${CMAKE_INSTALL_DATADIR}/doc/le-sordane)
if(UNIX)
  configure_file(${PROJECT_SOURCE_DIR}/docs/le_sordane.6.in ${PROJECT_BINARY_DIR}/le_sordane.6 @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/resources/Paquet/changelog.in ${PROJECT_BINARY_DIR}/changelog @ONLY)
  foreach(fichier le_sordane.6 changelog)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${fichier}.gz
      COMMAND gzip -9nkf ${PROJECT_BINARY_DIR}/${fichier}
      DEPENDS ${PROJECT_BINARY_DIR}/${fichier})
    list(APPEND FICHIERS_COMPRESSES ${PROJECT_BINARY_DIR}/${fichier}.gz)
  endforeach()
  add_custom_target(documents_compresses ALL DEPENDS ${FICHIERS_COMPRESSES})
  install(FILES ${PROJECT_BINARY_DIR}/le_sordane.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${DOSSIER_DOCUMENTATION})
endif()
install(FILES ${PROJECT_SOURCE_DIR}/resources/Paquet/copyright DESTINATION ${DOSSIER_DOCUMENTATION})
install(FILES ${PROJECT_SOURCE_DIR}/resources/Apparence/OFL.txt
  DESTINATION ${DOSSIER_DOCUMENTATION} RENAME licence-police-xolonium.txt)

# Les sons et les images sont dans le programme ; il lui faut à l'exécution le
# greffon audio de Qt Multimedia et les traductions françaises de Qt.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME le-sordane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Le maître du jeu d'une soirée Sordane")
# Une ligne de la description tient en 80 colonnes.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Le Sordane mène un procès pour rire entre amis réunis dans une même salle,"
  "devant un seul écran. Neuf accusés passent tour à tour au même clavier et"
  "votent en secret, chacun avec son code personnel, pour s'écarter les uns les"
  "autres jusqu'à ce que deux soient sauvés."
  "."
  "Le jeu s'ouvre en plein écran et parle à voix haute : il annonce chaque vote,"
  "décompte le temps, recueille les bulletins et les dépouille. Il sauvegarde la"
  "soirée après chaque vote, pour la reprendre après une coupure de courant, et"
  "écrit le rapport de la soirée avec son récapitulatif en PDF à imprimer.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt5multimedia5-plugins, qttranslations5-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)

# Ressources de l'exécutable Windows (icône IDI_ICON1, fiche de version) : écrites
# pour toute construction, pour que windres les vérifie ; compilées sous Windows seulement.
configure_file(${PROJECT_SOURCE_DIR}/app/le_sordane.rc.in ${PROJECT_BINARY_DIR}/le_sordane.rc @ONLY)
if(WIN32)
  target_sources(le_sordane PRIVATE ${PROJECT_BINARY_DIR}/le_sordane.rc)
endif()
