#include "constantes.h"
#include "demarrage.h"
#include "ecran.h"
#include "mainwindow.h"
#include "textes.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Le jeu ne dessine rien en OpenGL : sans l'intégration GL de xcb, les
    // bibliothèques OpenGL ne sont pas chargées (une cinquantaine de Mo de moins).
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    Demarrage::fixer_resolution_des_polices();
    QApplication application(argc, argv);
    // Le dossier de données porte ce nom quel que soit celui de l'exécutable.
    application.setApplicationName(QLatin1String(Fichier::nom_du_jeu));
    MainWindow fenetre;
    Demarrage::charger_polices();
    Demarrage::appliquer_feuille_de_style(application);
    Demarrage::installer_traductions(application);
    fenetre.setWindowTitle(Texte::titre_fenetre);
    Ecran ecran(fenetre);
    ecran.afficher_plein_ecran();
    fenetre.initialiser_affichage();
    return application.exec();
}
