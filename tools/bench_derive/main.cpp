// Dérive d'un vrai compte à rebours de 5 minutes par rapport à l'horloge.
// Une partie sauvegardée est reprise par « Charger une partie », comme le ferait
// l'organisateur : le vote 2 s'ouvre aussitôt, son temps restant est fixé à 300 s
// (comme par la fenêtre d'options) et l'on chronomètre jusqu'à la clôture du vote.
// Dure 5 minutes de l'horloge du programme ; tools/bench_derive.sh le lance au
// repos et les cœurs occupés, en temps réel et accéléré.
#include "mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <chrono>

namespace {
constexpr int compte_a_rebours_s = 300;
constexpr int page_intervote = 1;
constexpr int page_resultats = 2;
}

int main(int argc, char* argv[])
{
    // Une maison à part : la sauvegarde reprise ne touche à rien d'autre.
    QTemporaryDir maison;
    qputenv("HOME", QFile::encodeName(maison.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    MainWindow fenetre;
    fenetre.show();
    fenetre.initialiser_affichage();
    QFile::copy(QStringLiteral(SAUVEGARDE_REPRISE), fenetre.get_chemin_sauvegarde());

    auto* pages = fenetre.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
    std::chrono::steady_clock::time_point debut;
    bool mesure_en_cours = false;
    QObject::connect(pages, &QStackedWidget::currentChanged, [&](int page) {
        if (page == page_intervote && !mesure_en_cours) {
            // Juste après le démarrage du compte à rebours du vote, avant sa première seconde.
            QTimer::singleShot(0, [&] {
                fenetre.set_temps_restant_intervote(compte_a_rebours_s);
                debut = std::chrono::steady_clock::now();
                mesure_en_cours = true;
            });
        } else if (page == page_resultats && mesure_en_cours) {
            const double mesure_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
            QTextStream(stdout) << QStringLiteral("Compte à rebours de %1 s : %2 s à l'horloge, dérive %3 s\n")
                                       .arg(compte_a_rebours_s)
                                       .arg(mesure_s, 0, 'f', 3)
                                       .arg(mesure_s - compte_a_rebours_s, 0, 'f', 3);
            application.quit();
        }
    });
    QTimer::singleShot(0, [&] { fenetre.findChild<QPushButton*>(QStringLiteral("bouton_charger"))->click(); });
    return application.exec();
}
