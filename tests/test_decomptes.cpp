// Les comptes à rebours tiennent l'heure de leur échéance quand la boucle
// d'événements est retenue plusieurs secondes, comme sur une machine chargée :
// vote, bulletin, vote final et bulletin final se closent à leur heure, le
// rappel des 4 minutes et la clôture passent une fois chacun, et les attentes
// de la mise en scène gardent leur horaire.
#include "garde_messages.h"
#include "soiree.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

namespace {
constexpr int page_intervote = 1;
constexpr int page_resultats = 2;
constexpr int page_vote = 3;
constexpr int page_vote_final = 4;
constexpr int page_discours = 6;

const QString graine_vote_2 = QStringLiteral("sans_code_apres_vote_1.txt");
const QString graine_vote_final = QStringLiteral("sans_code_apres_vote_8_finale.txt");

// Une machine chargée retient la boucle d'un coup, bien plus qu'un battement.
constexpr int blocage_ms = 5000;
// Par-dessus une seconde précise : la boucle est retenue jusqu'à 20 s avant
// elle, 30 s en tout. Guettées à 5 s près (50 ms réelles en temps accéléré),
// les secondes d'avant passaient parfois toutes pendant que la suite chargeait
// la machine.
constexpr int avant_la_seconde_s = 20;
constexpr int blocage_par_dessus_ms = 30000;
// Un battement d'un compte à rebours : la clôture vient à la seconde qui suit l'échéance au plus tard.
constexpr double battement_s = 1.0;
// La sonde note le blocage voulu à son premier passage après lui : les retards
// de la machine se lisent au-delà.
constexpr double apres_blocage_s = 1.5;
}

class TestDecomptes : public QObject
{
    Q_OBJECT

private slots:
    void cloture_a_l_echeance_malgre_la_boucle_retenue_data();
    void cloture_a_l_echeance_malgre_la_boucle_retenue();
    void rappel_et_cloture_une_fois_par_dessus_les_secondes_sautees();
    void attentes_de_la_mise_en_scene_a_leur_heure();

private:
    void reprendre(Soiree& soiree, const QString& graine);
    void retenir_la_boucle(Soiree& soiree, int dans_ms);
    void retenir_la_boucle_maintenant(Soiree& soiree, int duree_ms);
    void retenir_par_dessus(Soiree& soiree, int seconde);
    void verifier_a_l_echeance(Soiree& soiree, double echeance, double instant);

    double fin_blocage = 0;
};

// « Charger une partie » sur une sauvegarde des graines : le vote s'ouvre aussitôt,
// le vote final après sa présentation.
void TestDecomptes::reprendre(Soiree& soiree, const QString& graine)
{
    const QString chemin = soiree.fenetre().get_chemin_sauvegarde();
    QFile::remove(chemin);
    soiree.oublier_journal();
    QVERIFY(QFile::copy(QStringLiteral(DOSSIER_GRAINES "/") + graine, chemin));
    QTest::mouseClick(soiree.bouton("bouton_charger"), Qt::LeftButton);
    QVERIFY(soiree.attendre_page(page_intervote, limite_attente_ms));
}

// La boucle est tenue occupée, sans rien traiter, comme par un calcul trop long.
void TestDecomptes::retenir_la_boucle_maintenant(Soiree& soiree, int duree_ms)
{
    QElapsedTimer blocage;
    blocage.start();
    while (blocage.elapsed() < duree_ms) {
    }
    fin_blocage = soiree.maintenant();
}

void TestDecomptes::retenir_la_boucle(Soiree& soiree, int dans_ms)
{
    QTimer::singleShot(dans_ms, Qt::PreciseTimer, &soiree.fenetre(),
                       [this, &soiree] { retenir_la_boucle_maintenant(soiree, blocage_ms); });
}

// Guettée au compte à rebours lui-même, et non à l'horloge : sur une machine
// chargée, un minuteur du test pourrait partir trop tard et manquer la seconde.
void TestDecomptes::retenir_par_dessus(Soiree& soiree, int seconde)
{
    MainWindow& fenetre = soiree.fenetre();
    QVERIFY(soiree.attendre([&] { return fenetre.get_temps_restant_intervote() <= seconde + avant_la_seconde_s; },
                            limite_attente_ms, Soiree::a_chaque_passage));
    QVERIFY2(fenetre.get_temps_restant_intervote() > seconde, "la seconde est passée avant le blocage");
    retenir_la_boucle_maintenant(soiree, blocage_par_dessus_ms);
}

// L'événement vient à son échéance, ou dès que la boucle est libre si le blocage
// l'a passée : jamais avant, et un battement plus tard au plus, plus ce que la
// machine a retardé la boucle après le blocage voulu.
void TestDecomptes::verifier_a_l_echeance(Soiree& soiree, double echeance, double instant)
{
    QVERIFY2(fin_blocage > 0, "la boucle n'a pas été retenue");
    const double attendu = qMax(echeance, fin_blocage);
    const double retard = soiree.retard_max(fin_blocage + apres_blocage_s, instant);
    const double ecart = instant - attendu;
    QVERIFY2(ecart >= -0.05 && ecart < battement_s + 2 * retard,
             qPrintable(QStringLiteral("%1 s après l'heure due (retard de la machine %2 s)").arg(ecart).arg(retard)));
}

void TestDecomptes::cloture_a_l_echeance_malgre_la_boucle_retenue_data()
{
    QTest::addColumn<QString>("graine");
    QTest::addColumn<int>("page_bulletin");
    QTest::addColumn<int>("duree_s");

    // Sans bulletin, le temps restant du vote est fixé comme par les options.
    QTest::newRow("vote ordinaire") << graine_vote_2 << -1 << 60;
    QTest::newRow("bulletin de 30 s") << graine_vote_2 << page_vote << 30;
    QTest::newRow("vote final") << graine_vote_final << -1 << 60;
    QTest::newRow("bulletin final de 90 s") << graine_vote_final << page_vote_final << 90;
}

// La boucle retenue 5 s au milieu : un compte à rebours qui compterait ses
// battements finirait 4 à 5 s trop tard.
void TestDecomptes::cloture_a_l_echeance_malgre_la_boucle_retenue()
{
    QFETCH(QString, graine);
    QFETCH(int, page_bulletin);
    QFETCH(int, duree_s);

    fin_blocage = 0;
    Soiree soiree;
    ETAPE(reprendre(soiree, graine));
    const int milieu_ms = duree_s * 1000 / 3;
    double debut = 0;
    double fin = 0;
    if (page_bulletin < 0) {
        debut = soiree.maintenant();
        soiree.fenetre().set_temps_restant_intervote(duree_s);
        retenir_la_boucle(soiree, milieu_ms);
        QVERIFY(soiree.attendre_page(page_resultats, limite_attente_ms));
        fin = soiree.instant_page(page_resultats, debut);
    } else {
        const double avant = soiree.maintenant();
        retenir_la_boucle(soiree, milieu_ms);
        soiree.ouvrir_code();
        soiree.taper_code(Joueurs::codes[Joueurs::Chien]);
        debut = soiree.instant_page(page_bulletin, avant);
        QVERIFY(debut >= 0);
        fin = soiree.instant_page(page_intervote, debut);
        QCOMPARE(soiree.page(), page_intervote);
    }
    QVERIFY(fin >= 0);
    QVERIFY(fin_blocage < debut + duree_s);
    verifier_a_l_echeance(soiree, debut + duree_s, fin);
}

// Le compte à rebours saute par-dessus 04:00, puis par-dessus sa fin : le rappel
// sonne une fois, à la première seconde après le saut ; le vote se clôt une fois.
void TestDecomptes::rappel_et_cloture_une_fois_par_dessus_les_secondes_sautees()
{
    constexpr int duree_s = 250;
    constexpr int rappel_s = 240;
    Soiree soiree;
    ETAPE(reprendre(soiree, graine_vote_2));
    const double debut = soiree.maintenant();
    soiree.fenetre().set_temps_restant_intervote(duree_s);
    fin_blocage = 0;
    ETAPE(retenir_par_dessus(soiree, rappel_s));
    const QStringList rappel = {QStringLiteral("4minpourvoter.wav")};
    QVERIFY(soiree.attendre([&] { return !soiree.annonces_depuis(debut).isEmpty(); }, limite_attente_ms));
    QCOMPARE(soiree.noms_des_sons_depuis(debut), rappel);
    ETAPE(verifier_a_l_echeance(soiree, debut + duree_s - rappel_s, soiree.annonces_depuis(debut).first().instant));

    fin_blocage = 0;
    ETAPE(retenir_par_dessus(soiree, 0));
    QVERIFY(soiree.attendre_page(page_resultats, limite_attente_ms));
    const double cloture = soiree.instant_page(page_resultats, debut);
    ETAPE(verifier_a_l_echeance(soiree, debut + duree_s, cloture));
    // La sonnerie de clôture, puis l'appel des accusés : chacun une fois.
    const QStringList cloture_entendue = rappel + QStringList{"Sonnerie.wav", "Appelvote.wav"};
    QVERIFY(soiree.attendre([&] { return soiree.noms_des_sons_depuis(debut).size() >= cloture_entendue.size(); },
                            limite_attente_ms));
    QCOMPARE(soiree.noms_des_sons_depuis(debut), cloture_entendue);
    QCOMPARE(soiree.page(), page_resultats);
}

// Les attentes de la mise en scène comptent depuis leur départ : retenue 5 s
// pendant l'introduction, la boucle ne décale ni la présentation du premier
// vote (80 s) ni l'ouverture du vote 1 (233 s), dont les 9 s de marge restent entières.
void TestDecomptes::attentes_de_la_mise_en_scene_a_leur_heure()
{
    constexpr double presentation_s = 80;
    constexpr double ouverture_vote_1_s = 233;
    fin_blocage = 0;
    Soiree soiree;
    const double depart = soiree.maintenant();
    retenir_la_boucle(soiree, 40000);
    QTest::mouseClick(soiree.bouton("bouton_test"), Qt::LeftButton);
    QVERIFY(soiree.attendre_page(page_intervote, limite_attente_ms));
    QVERIFY(soiree.instant_page(page_discours, depart) >= 0);
    const QList<Annonce> annonces = soiree.annonces_depuis(depart);
    const QStringList attendus = {"Sonnerie.wav", "Jeumeurtrierintroduction.wav", "Presentationpremiervote.wav",
                                  "Lancementvote1.wav"};
    QCOMPARE(soiree.noms_des_sons_depuis(depart), attendus);
    const double clic = annonces.first().instant;
    ETAPE(verifier_a_l_echeance(soiree, clic + presentation_s, annonces[2].instant));
    ETAPE(verifier_a_l_echeance(soiree, clic + ouverture_vote_1_s, soiree.instant_page(page_intervote, clic)));
}

TEST_SORDANE_MAIN(TestDecomptes)
#include "test_decomptes.moc"
