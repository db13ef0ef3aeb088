#include "partie_courte.h"
#include "soiree.h"

#include "accuse.h"
#include "constantes.h"
#include "demarrage.h"
#include "ecran.h"
#include "fenetre_options.h"
#include "textes.h"

#include <QApplication>
#include <QDir>
#include <QGraphicsProxyWidget>
#include <QLineEdit>
#include <QScreen>
#include <QTextStream>

// Les images du guide de l'organisateur : la fenêtre de la salle, en plein écran
// à la taille de l'écran (Xvfb), prise aux moments que le guide montre, pendant
// une partie du mode test menée comme par les joueurs. Lancé par
// tools/captures_guide.sh.
namespace {
using PartieCourte::commencer;
using PartieCourte::jouer_jusqu_au_vote_final;

constexpr int code_erreur = 1;
// Le temps que la fenêtre soit dessinée, en temps du jeu.
constexpr int pose_ms = 1500;
constexpr int ouverture_bulletin_ms = 800;
constexpr int reflexion_ms = 2000;
// Les votes du mode test ne durent que quelques minutes de jeu, quelques secondes
// réelles : chaque image prise en mange une partie. Le vote est donc prolongé,
// comme par les options, avant qu'un joueur ne s'y présente.
constexpr int vote_prolonge_s = 20 * 60;
// Une phrase de l'introduction, sous-titrée.
constexpr int phrase_de_l_introduction_ms = 40000;

const std::pair<int, int> autres_bulletins_du_vote_1[] = {{Joueurs::Chien, Joueurs::Chacal},
                                                            {Joueurs::Cochon, Joueurs::Rat},
                                                            {Joueurs::Hyene, Joueurs::Chacal},
                                                            {Joueurs::Rat, Joueurs::Cochon},
                                                            {Joueurs::Serpent, Joueurs::Chacal}};

QDir dossier_sortie;
bool reussi = true;

// L'écran entier, ou la seule partie donnée (une fenêtre ouverte par-dessus).
void capturer(const QString& nom, const QRect& partie = QRect())
{
    const QString chemin = dossier_sortie.filePath(nom + QStringLiteral(".png"));
    const QPixmap ecran = partie.isNull()
                              ? QGuiApplication::primaryScreen()->grabWindow(0)
                              : QGuiApplication::primaryScreen()->grabWindow(0, partie.x(), partie.y(), partie.width(),
                                                                             partie.height());
    if (ecran.isNull() || !ecran.save(chemin, "PNG")) {
        QTextStream(stderr) << "Impossible d'écrire " << chemin << "\n";
        reussi = false;
        return;
    }
    QTextStream(stdout) << chemin << "\n";
}

// L'image n'est prise que si la fenêtre montre bien la page attendue.
void capturer_sur(Soiree& soiree, int page, const QString& nom)
{
    if (soiree.page() != page) {
        QTextStream(stderr) << "Pas sur la page attendue pour " << nom << "\n";
        reussi = false;
        return;
    }
    // L'écran est pris tel qu'il est peint : la page qui vient de changer l'est d'abord.
    QCoreApplication::processEvents();
    soiree.ecran()->viewport()->repaint();
    capturer(nom);
}

bool echec(const QString& etape)
{
    QTextStream erreurs(stderr);
    erreurs.setCodec("UTF-8");
    erreurs << QStringLiteral("La partie n'est pas allée jusqu'à : ") << etape << "\n";
    return false;
}

bool resultat_affiche(Soiree& soiree)
{
    return soiree.page() == Page::resultats && soiree.label("label_resultats")->isVisible()
           && soiree.label("label_presentation_resultats")->text() == Texte::accuse_ecarte;
}

int premier_ecarte(MainWindow& fenetre)
{
    for (const Accuse* accuse : fenetre.get_accuses())
        if (accuse->get_ecarte())
            return accuse->get_index();
    return -1;
}

// Avant la soirée, les options ouvertes par le code admin : le panneau où
// l'organisateur tire les codes de la soirée.
bool capturer_options(Soiree& soiree)
{
    Soiree::repondre<Fenetre_options>([&soiree](Fenetre_options* options) {
        options->findChild<QLineEdit*>(QStringLiteral("ligne_code_admin"))->setText(QLatin1String(Code::admin_d_origine));
        options->findChild<QPushButton*>(QStringLiteral("bouton_ok_code_admin"))->click();
        QTimer::singleShot(pose_ms, options, [&soiree, options] {
            capturer(QStringLiteral("options"), soiree.a_l_ecran(options));
            options->close();
        });
    });
    QTest::mouseClick(soiree.bouton("bouton_option"), Qt::LeftButton);
    return QTest::qWaitForWindowActive(soiree.ecran());
}

// La soirée revécue : la diapositive du vote 1, puis celle du vote final, entières.
void capturer_la_revelation(Soiree& soiree)
{
    const auto avancer = [&] { QTest::keyClick(&soiree.fenetre(), Qt::Key_Right); };
    soiree.bouton("bouton_revivre")->click();
    avancer();
    QTest::qWait(pose_ms);
    capturer_sur(soiree, Page::revelation, QStringLiteral("revivre_vote"));
    for (int vote = 0; vote < soiree.fenetre().get_numero_vote(); ++vote) {
        avancer();
        avancer();
    }
    QTest::qWait(pose_ms);
    capturer_sur(soiree, Page::revelation, QStringLiteral("revivre_final"));
    QTest::keyClick(&soiree.fenetre(), Qt::Key_Escape);
}

bool jouer_la_partie(Soiree& soiree)
{
    QTest::qWait(pose_ms);
    capturer_sur(soiree, Page::accueil, QStringLiteral("accueil"));
    if (!capturer_options(soiree))
        return echec(QStringLiteral("le retour à la fenêtre du jeu après les options"));
    // Les sous-titres, allumés le temps de l'introduction seulement.
    soiree.fenetre().set_sous_titres(true);
    QTimer::singleShot(phrase_de_l_introduction_ms,
                       [&] { capturer_sur(soiree, Page::discours, QStringLiteral("sous_titres")); });
    if (!commencer(soiree))
        return echec(QStringLiteral("l'ouverture du vote 1"));
    soiree.fenetre().set_sous_titres(false);
    QTest::qWait(pose_ms);
    capturer_sur(soiree, Page::intervote, QStringLiteral("kiosque"));

    // Le Cafard ouvre son bulletin : le code tapé ne rend la main qu'à la fin du
    // bulletin, l'image est donc programmée avant, pendant qu'il réfléchit.
    soiree.fenetre().set_temps_restant_intervote(vote_prolonge_s);
    QTimer::singleShot(reflexion_ms / 2, [&] { capturer_sur(soiree, Page::vote, QStringLiteral("bulletin")); });
    soiree.voter(Joueurs::codes[Joueurs::Cafard], Joueurs::Chacal, reflexion_ms);
    // D'autres votent à leur tour, pour que la soirée revécue ait de vrais bulletins à montrer.
    for (const auto& [votant, cible] : autres_bulletins_du_vote_1)
        soiree.voter(Joueurs::codes[votant], cible, reflexion_ms / 4);
    soiree.fenetre().set_temps_restant_intervote(1);
    if (!soiree.attendre([&] { return resultat_affiche(soiree); }, limite_attente_ms, Soiree::a_chaque_passage))
        return echec(QStringLiteral("le résultat du vote 1"));
    capturer_sur(soiree, Page::resultats, QStringLiteral("resultat"));

    if (!soiree.attendre_page(Page::intervote, limite_attente_ms) || !jouer_jusqu_au_vote_final(soiree, {}))
        return echec(QStringLiteral("l'ouverture du vote final"));
    // Un écarté ouvre son bulletin final ; l'image et la clôture du vote sous ses
    // yeux sont programmées avant, pour la même raison. Il arrive une fois le
    // vote prolongé affiché : les compteurs du tableau ne prennent le temps du
    // vote qu'à sa première seconde.
    soiree.fenetre().set_temps_restant_intervote(vote_prolonge_s);
    QTest::qWait(pose_ms);
    QTimer::singleShot(ouverture_bulletin_ms, [&] {
        capturer_sur(soiree, Page::vote_final, QStringLiteral("tableau"));
        soiree.fenetre().set_temps_restant_intervote(1);
    });
    soiree.ouvrir_code();
    soiree.taper_code(Joueurs::codes[premier_ecarte(soiree.fenetre())]);
    if (!soiree.attendre_page(Page::fin, limite_attente_ms))
        return echec(QStringLiteral("la page de fin"));
    QTest::qWait(pose_ms);
    capturer_sur(soiree, Page::fin, QStringLiteral("fin"));
    capturer_la_revelation(soiree);
    return true;
}
}

int main(int argc, char* argv[])
{
    Demarrage::fixer_resolution_des_polices();
    QApplication application(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "Usage : captures_guide <dossier des images>\n";
        return code_erreur;
    }
    dossier_sortie.setPath(QString::fromLocal8Bit(argv[1]));
    if (!dossier_sortie.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << "Impossible de créer " << dossier_sortie.path() << "\n";
        return code_erreur;
    }
    Demarrage::charger_polices();
    Demarrage::appliquer_feuille_de_style(application);
    Demarrage::installer_traductions(application);
    Soiree soiree(Soiree::Presentation::plein_ecran);
    // Sans gestionnaire de fenêtres sous Xvfb, personne n'active la fenêtre :
    // elle prend le clavier elle-même.
    soiree.ecran()->activateWindow();
    if (!QTest::qWaitForWindowActive(soiree.ecran()))
        return code_erreur;
    return jouer_la_partie(soiree) && reussi ? 0 : code_erreur;
}
