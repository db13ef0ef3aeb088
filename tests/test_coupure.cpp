// Une soirée coupée n'importe quand reprend au dernier geste remercié : le
// journal du vote en cours, relu avec la sauvegarde qu'il prolonge, remet chaque
// bulletin, le code de la seconde chance, le temps restant et l'ordre final.
#include "garde_messages.h"
#include "partie_courte.h"
#include "repondeur.h"
#include "soiree.h"

#include "accuse.h"
#include "cadre_vote.h"
#include "fichier_journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>
#include <QtTest>
#include <csignal>
#include <random>
#include <sys/stat.h>

namespace {
using namespace Joueurs;
namespace Type = FichierJournal::Type;

constexpr int page_intervote = 1;
constexpr int page_resultats = 2;
constexpr int page_fin = 5;
constexpr int sous_page_message = 5;
const QString soiree_essai = QStringLiteral("0123456789ab");
const QDate date_essai(2026, 3, 14);
const QString deja_vote = QStringLiteral("Tu as déjà voté !");

// Les sauvegardes d'où partent les journaux : aucune (vote 1), après le vote 1
// (Serpent écarté), au vote final (huit écartés aux votes 1 à 8, Vautour en jeu).
enum class Base { aucune, apres_vote_1, finale };

QByteArray sauvegarde(Base base)
{
    QStringList lignes;
    const bool finale = base == Base::finale;
    lignes << (finale ? QStringLiteral("8") : QStringLiteral("2")) << QStringLiteral("0");
    for (int i = 0; i < 9; ++i) {
        if (finale && i < 8)
            lignes << QStringLiteral("1;%1;0;0;0").arg(i + 1);
        else
            lignes << (!finale && i == Serpent ? QStringLiteral("1;1;0;0;0") : QStringLiteral("0;0;0;0;0"));
    }
    for (int i = 0; i < 9 * 3; ++i)
        lignes << QStringLiteral("0;0;0;0;0;0;0;0;0");
    return lignes.join(QLatin1Char('\n')).toLatin1() + '\n';
}

FichierJournal::Calendrier calendrier_test()
{
    FichierJournal::Calendrier calendrier;
    calendrier.temps_votes.fill(180);
    calendrier.temps_vote_final = 480;
    calendrier.appel_ms = 7000;
    return calendrier;
}

// Un journal : l'en-tête lié à la sauvegarde donnée, puis les lignes "type;champs...".
QByteArray journal(Base base, const QStringList& enregistrements, const QString& soiree = soiree_essai)
{
    const int vote = base == Base::finale ? 8 : base == Base::aucune ? 1 : 2;
    const QString empreinte = base == Base::aucune ? FichierJournal::sans_sauvegarde
                                                   : FichierJournal::empreinte(sauvegarde(base));
    QByteArray octets = FichierJournal::ligne(soiree, vote, Type::entete,
                                              FichierJournal::champs_entete(empreinte, date_essai, calendrier_test()));
    for (const QString& enregistrement : enregistrements) {
        QStringList champs = enregistrement.split(QLatin1Char(';'));
        const QString type = champs.takeFirst();
        octets += FichierJournal::ligne(soiree, vote, type, champs);
    }
    return octets;
}

void ecrire(const QString& chemin, const QByteArray& octets)
{
    QFile sortie(chemin);
    QVERIFY(sortie.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(sortie.write(octets), qint64(octets.size()));
}

QByteArray lire(const QString& chemin)
{
    QFile entree(chemin);
    return entree.open(QIODevice::ReadOnly) ? entree.readAll() : QByteArray();
}

QString dossier_de(Soiree& soiree)
{
    return QFileInfo(soiree.fenetre().get_chemin_sauvegarde()).dir().path();
}

QString chemin_journal(Soiree& soiree)
{
    return QDir(dossier_de(soiree)).filePath(QStringLiteral("sauvegarde-en-cours.txt"));
}

// Pose la sauvegarde et le journal, rien d'autre dans le dossier des parties.
void poser(Soiree& soiree, Base base, const QByteArray& octets_journal)
{
    const QDir dossier(dossier_de(soiree));
    for (const QString& nom : dossier.entryList(QDir::Files))
        if (nom.startsWith(QStringLiteral("sauvegarde")))
            QVERIFY(QFile::remove(dossier.filePath(nom)));
    if (base != Base::aucune)
        ETAPE(ecrire(soiree.fenetre().get_chemin_sauvegarde(), sauvegarde(base)));
    ETAPE(ecrire(chemin_journal(soiree), octets_journal));
}

int points_finaux(Soiree& soiree, int index)
{
    return soiree.fenetre().get_accuses()[index]->get_votes_recus(9);
}

int votes_recus(Soiree& soiree, int index, int vote)
{
    return soiree.fenetre().get_accuses()[index]->get_votes_recus(vote - 1);
}
}

class TestCoupure : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void reprise_data();
    void reprise();
    void cloture_reprise_compte_les_bulletins_du_journal();
    void ordre_final_jamais_tire_de_nouveau();
    void journal_illisible_data();
    void journal_illisible();
    void calendrier_repris_sauf_option_changee();
    void journal_d_une_soiree_jouee();
    void bulletin_non_ecrit_dit_et_compte();
    void partie_neuve_met_le_journal_de_cote();
    void bulletin_synchronise();
    void ecriture_tuee_au_hasard();
    void ecrire_sans_fin();
};

void TestCoupure::init()
{
    Soiree soiree;
    QDir dossier(dossier_de(soiree));
    for (const QString& nom : dossier.entryList(QDir::Files))
        QFile::remove(dossier.filePath(nom));
}

// Chaque point de reprise : la page, la phase, le temps restant, les votants
// renvoyés et les sons du premier instant (aucun quand le temps continue).
void TestCoupure::reprise_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<QStringList>("enregistrements");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("phase");
    QTest::addColumn<int>("temps");
    QTest::addColumn<QList<int>>("votants");
    QTest::addColumn<QStringList>("sons");

    // Le vote 1 s'ouvre entier ; sa durée de test n'a pas d'annonce propre.
    QTest::newRow("vote 1 coupé pendant l'introduction")
        << int(Base::aucune) << QStringList{} << page_intervote << "VOTE 1" << 180 << QList<int>{} << QStringList{};
    QTest::newRow("vote 1 avec deux bulletins, sans sauvegarde")
        << int(Base::aucune) << QStringList{"temps;180", "bulletin;0;3", "temps;175", "bulletin;4;3", "temps;120"}
        << page_intervote << "VOTE 1" << 120 << QList<int>{Cafard, Hyene} << QStringList{};
    QTest::newRow("vote 2 avec quatre bulletins et le code")
        << int(Base::apres_vote_1)
        << QStringList{"temps;180", "bulletin;0;2", "bulletin;1;2", "seconde_chance;5;2", "bulletin;5;2",
                       "bulletin;7;3", "temps;45"}
        << page_intervote << "VOTE 2" << 45 << QList<int>{Cafard, Chacal, Rat, Serpent} << QStringList{};
    QTest::newRow("vote 2 ouvert, aucun bulletin")
        << int(Base::apres_vote_1) << QStringList{"temps;180"} << page_intervote << "VOTE 2" << 180
        << QList<int>{} << QStringList{};
    // Une première reprise pendant l'appel avait déjà noté la clôture une seconde fois.
    QTest::newRow("pendant l'appel") << int(Base::apres_vote_1) << QStringList{"bulletin;0;2", "temps;5", "clos", "clos"}
                                     << page_resultats << "VOTE 2" << -1 << QList<int>{}
                                     << QStringList{"Sonnerie.wav", "Appelvote.wav"};
    QTest::newRow("vote final avec deux classements")
        << int(Base::finale)
        << QStringList{"temps;480", "bulletin_final;8;0;1;2;3;4;5;6;7", "bulletin_final;0;1;2;3;4;5;6;7;0",
                       "temps;300"}
        << page_intervote << "VOTE FINAL" << 300 << QList<int>{Vautour, Cafard} << QStringList{};
}

void TestCoupure::reprise()
{
    QFETCH(int, base);
    QFETCH(QStringList, enregistrements);
    QFETCH(int, page);
    QFETCH(QString, phase);
    QFETCH(int, temps);
    QFETCH(QList<int>, votants);
    QFETCH(QStringList, sons);
    Soiree soiree;
    ETAPE(poser(soiree, Base(base), journal(Base(base), enregistrements)));
    Repondeur repondeur;
    const double clic = soiree.maintenant();
    QTest::mouseClick(soiree.bouton("bouton_charger"), Qt::LeftButton);
    QVERIFY(soiree.attendre([&] { return soiree.page() == page; }, limite_attente_ms));
    QCOMPARE(soiree.label("label_phase")->text(), phase);
    if (temps >= 0) {
        // Le temps continue d'où il était, au retard de la machine près.
        QVERIFY2(soiree.fenetre().get_temps_restant_intervote() <= temps
                     && soiree.fenetre().get_temps_restant_intervote() > temps - 10,
                 qPrintable(QString::number(soiree.fenetre().get_temps_restant_intervote())));
    }
    QVERIFY(soiree.attendre([&] { return soiree.noms_des_sons_depuis(clic).size() >= sons.size(); }, limite_attente_ms));
    QCOMPARE(soiree.noms_des_sons_depuis(clic).mid(0, sons.size()), sons);
    if (sons.isEmpty()) {
        QTest::qWait(3000);
        QCOMPARE(soiree.noms_des_sons_depuis(clic), QStringList{});
    }
    for (int votant : votants)
        QVERIFY(soiree.fenetre().get_accuses()[votant]->get_a_vote());
    if (!votants.isEmpty() && page == page_intervote)
        QCOMPARE(soiree.message_apres(codes[votants.first()]), deja_vote);
    QVERIFY(repondeur.boites().isEmpty());
}

// Coupé pendant l'appel : la clôture se rejoue, le dépouillement compte les
// bulletins du journal et le code pris pendant le vote.
void TestCoupure::cloture_reprise_compte_les_bulletins_du_journal()
{
    Soiree soiree;
    ETAPE(poser(soiree, Base::apres_vote_1,
                journal(Base::apres_vote_1, {"bulletin;0;2", "bulletin;1;2", "bulletin;3;2", "seconde_chance;4;2",
                                             "bulletin;4;6", "temps;0", "clos"})));
    QTest::mouseClick(soiree.bouton("bouton_charger"), Qt::LeftButton);
    QVERIFY(soiree.attendre([&] { return soiree.fenetre().get_numero_vote() == 3; }, limite_attente_ms));
    // Trois voix contre Chien, une contre Requin, chaque abstention contre soi.
    QCOMPARE(votes_recus(soiree, Chien, 2), 4);
    QCOMPARE(votes_recus(soiree, Requin, 2), 2);
    QCOMPARE(soiree.fenetre().get_accuses()[Cafard]->get_vote_emis(1), int(Chien));
    QVERIFY(soiree.fenetre().get_accuses()[Chien]->get_ecarte());
    // Le code de Hyène l'écarte, révélé au dépouillement.
    QVERIFY(soiree.fenetre().get_accuses()[Hyene]->get_ecarte());
    QCOMPARE(soiree.fenetre().get_accuses()[Hyene]->get_effet_seconde_chance(), 2);
    QCOMPARE(soiree.fenetre().get_etat_seconde_chance(), 4);
}

// L'ordre final noté est annoncé tel quel ; annoncé, la reprise va à la page de fin.
void TestCoupure::ordre_final_jamais_tire_de_nouveau()
{
    const QStringList ordre = {"ordre_final;3;1;7;0;2;6;5;4"};
    const QStringList avant = {"bulletin_final;8;0;1;2;3;4;5;6;7", "temps;0", "clos"};
    {
        Soiree soiree;
        ETAPE(poser(soiree, Base::finale, journal(Base::finale, avant + ordre)));
        QTest::mouseClick(soiree.bouton("bouton_charger"), Qt::LeftButton);
        QVERIFY(soiree.attendre(
            [&] { return soiree.label("label_resultats")->text() == QStringLiteral("Hyène"); }, limite_attente_ms));
        // Dévoilé du dernier au premier : Cochon en bas, Hyène en haut.
        QCOMPARE(soiree.label("label_classement_8")->text(), QStringLiteral("Cochon"));
        QCOMPARE(soiree.label("label_classement_1")->text(), QStringLiteral("Hyène"));
        QVERIFY(soiree.fenetre().get_accuses()[Hyene]->get_sauve());
        QVERIFY(soiree.fenetre().get_accuses()[Vautour]->get_sauve());
        // Le bulletin de Vautour et la pénalité des sept abstentions.
        QCOMPARE(points_finaux(soiree, Cafard), 1 + 15);
        QCOMPARE(points_finaux(soiree, Vautour), 0);
        QVERIFY(soiree.attendre([&] { return lire(chemin_journal(soiree)).contains("annonce_finale"); },
                                limite_attente_ms));
    }
    Soiree soiree;
    ETAPE(poser(soiree, Base::finale, journal(Base::finale, avant + ordre + QStringList{"annonce_finale"})));
    const double clic = soiree.maintenant();
    QTest::mouseClick(soiree.bouton("bouton_charger"), Qt::LeftButton);
    QCOMPARE(soiree.page(), page_fin);
    QVERIFY(soiree.fenetre().get_accuses()[Hyene]->get_sauve());
    QVERIFY(!soiree.fenetre().get_soiree_en_cours());
    QCOMPARE(soiree.noms_des_sons_depuis(clic), QStringList{});
}

// Un journal abîmé ou d'une autre soirée : une boîte propose de reprendre au
// dernier résultat, rien n'est appliqué à moitié, le journal est gardé tel quel.
// Une dernière ligne coupée est ignorée sans un mot ; un journal lié à une autre
// sauvegarde aussi (coupure juste après un résultat).
void TestCoupure::journal_illisible_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<bool>("boite");
    QTest::addColumn<int>("bulletins");

    const QByteArray bon = journal(Base::apres_vote_1, {"bulletin;0;2", "bulletin;1;2", "temps;100"});
    QByteArray brouille = bon;
    brouille[bon.indexOf("bulletin;0;2") + 11] = '5';
    QTest::newRow("dernière ligne coupée") << bon + QByteArray("0123456789ab;2;bullet") << false << 2;
    QTest::newRow("dernière ligne brouillée") << journal(Base::apres_vote_1, {"bulletin;0;2", "bulletin;1;2"}).chopped(3) + "\n"
                                              << false << 1;
    QTest::newRow("ligne brouillée au milieu") << brouille << true << 0;
    QTest::newRow("ligne d'une autre soirée")
        << bon + journal(Base::apres_vote_1, {"bulletin;3;2"}, QStringLiteral("ba9876543210")) << true << 0;
    QTest::newRow("bulletin déposé deux fois") << journal(Base::apres_vote_1, {"bulletin;0;2", "bulletin;0;3"}) << true << 0;
    QTest::newRow("bulletin contre un écarté") << journal(Base::apres_vote_1, {"bulletin;0;7"}) << true << 0;
    QTest::newRow("bulletin final hors du vote final") << journal(Base::apres_vote_1, {"bulletin_final;8;0;1;2;3;4;5;6;7"})
                                                       << true << 0;
    QTest::newRow("en-tête seul lié à une autre sauvegarde") << journal(Base::finale, {"bulletin_final;8;0;1;2;3;4;5;6;7"})
                                                             << false << 0;
}

void TestCoupure::journal_illisible()
{
    QFETCH(QByteArray, octets);
    QFETCH(bool, boite);
    QFETCH(int, bulletins);
    Soiree soiree;
    ETAPE(poser(soiree, Base::apres_vote_1, octets));
    Repondeur repondeur;
    QTest::mouseClick(soiree.bouton("bouton_charger"), Qt::LeftButton);
    QVERIFY(soiree.attendre([&] { return soiree.page() == page_intervote; }, limite_attente_ms));
    QCOMPARE(repondeur.boites().size(), boite ? 1 : 0);
    int deposes = 0;
    for (const Accuse* accuse : soiree.fenetre().get_accuses())
        deposes += accuse->get_a_vote() ? 1 : 0;
    QCOMPARE(deposes, bulletins);
    if (boite) {
        QCOMPARE(repondeur.boites().first().titre, QStringLiteral("Vote interrompu"));
        // Reprise au dernier résultat : le vote 2 recommence entier, son annonce comprise.
        QCOMPARE(soiree.fenetre().get_temps_restant_intervote(), 1200);
        QCOMPARE(lire(QDir(dossier_de(soiree)).filePath(QStringLiteral("sauvegarde-en-cours-abimee.txt"))), octets);
    }
    QCOMPARE(lire(soiree.fenetre().get_chemin_sauvegarde()), sauvegarde(Base::apres_vote_1));
}

// La durée des votes de la soirée revient avec elle ; une durée changée dans
// les options avant « Charger une partie » l'emporte.
void TestCoupure::calendrier_repris_sauf_option_changee()
{
    const QList<int> attendu = {180, 180, 600, 180, 180, 180, 180, 180, 180};
    {
        Soiree soiree;
        ETAPE(poser(soiree, Base::apres_vote_1, journal(Base::apres_vote_1, {"temps;100"})));
        soiree.fenetre().set_temps_vote(600, 2);
        QTest::mouseClick(soiree.bouton("bouton_charger"), Qt::LeftButton);
        QCOMPARE(soiree.fenetre().get_temps_votes(), attendu);
        QCOMPARE(soiree.fenetre().get_temps_vote_final(), 480);
    }
    // Noté au journal, le calendrier repris tient après une seconde coupure.
    Soiree seconde;
    QTest::mouseClick(seconde.bouton("bouton_charger"), Qt::LeftButton);
    QCOMPARE(seconde.fenetre().get_temps_votes(), attendu);
}

// Une vraie soirée : le journal est privé (0600), sans aucun code, chaque
// bulletin remercié y est déjà ; un programme neuf reprend le même vote.
void TestCoupure::journal_d_une_soiree_jouee()
{
    QStringList fiches;
    int temps_a_la_coupure = 0;
    {
        Soiree soiree;
        QTest::mouseClick(soiree.bouton("bouton_test"), Qt::LeftButton);
        QVERIFY(soiree.attendre_page(page_intervote, limite_attente_ms));
        struct stat etat;
        QCOMPARE(::stat(QFile::encodeName(chemin_journal(soiree)).constData(), &etat), 0);
        QCOMPARE(int(etat.st_mode & 0777), 0600);
        for (int votant : {Cafard, Chacal, Cochon, Rat}) {
            soiree.voter(codes[votant], Chien);
            QVERIFY(lire(chemin_journal(soiree)).contains(QStringLiteral(";bulletin;%1;2;").arg(votant).toLatin1()));
        }
        PartieCourte::utiliser_code_seconde_chance(soiree, Requin);
        const QByteArray octets = lire(chemin_journal(soiree));
        QVERIFY(octets.contains(";seconde_chance;6;"));
        for (const QString& code : codes)
            QVERIFY(!octets.contains(code.toLatin1()));
        QVERIFY(!octets.contains("sursis"));
        QVERIFY(soiree.attendre([&] { return lire(chemin_journal(soiree)).count(";temps;") >= 3; }, limite_attente_ms));
        temps_a_la_coupure = soiree.fenetre().get_temps_restant_intervote();
    }
    Soiree soiree;
    Repondeur repondeur;
    QTest::mouseClick(soiree.bouton("bouton_charger"), Qt::LeftButton);
    QVERIFY(soiree.attendre_page(page_intervote, limite_attente_ms));
    QVERIFY(repondeur.boites().isEmpty());
    QCOMPARE(soiree.label("label_phase")->text(), QStringLiteral("VOTE 1"));
    QVERIFY(qAbs(soiree.fenetre().get_temps_restant_intervote() - temps_a_la_coupure) <= 10);
    QCOMPARE(soiree.message_apres(codes[Cochon]), deja_vote);
    QCOMPARE(soiree.fenetre().get_etat_seconde_chance(), 2);
    QCOMPARE(votes_recus(soiree, Chien, 1), 4);
}

// Un journal qu'on ne peut pas écrire : la ligne d'alerte le dit, le bulletin compte.
void TestCoupure::bulletin_non_ecrit_dit_et_compte()
{
    Soiree soiree;
    QTest::mouseClick(soiree.bouton("bouton_test"), Qt::LeftButton);
    QVERIFY(soiree.attendre_page(page_intervote, limite_attente_ms));
    QVERIFY(QFile::remove(chemin_journal(soiree)));
    QVERIFY(QDir().mkpath(chemin_journal(soiree)));
    soiree.voter(codes[Cafard], Chien);
    QLabel* alerte = soiree.label("label_alerte_sauvegarde");
    QVERIFY2(alerte->text().startsWith(QStringLiteral("Attention : le vote en cours n'a pas pu être enregistré (")),
             qPrintable(alerte->text()));
    QVERIFY(!alerte->isHidden());
    QCOMPARE(votes_recus(soiree, Chien, 1), 1);
    QVERIFY(QDir(chemin_journal(soiree)).removeRecursively());
}

// « Lancer un test » met de côté le journal avec la sauvegarde, jamais effacé.
void TestCoupure::partie_neuve_met_le_journal_de_cote()
{
    const QByteArray ancien = journal(Base::apres_vote_1, {"bulletin;0;2"});
    Soiree soiree;
    ETAPE(poser(soiree, Base::apres_vote_1, ancien));
    QTest::mouseClick(soiree.bouton("bouton_test"), Qt::LeftButton);
    QVERIFY(soiree.attendre_page(page_intervote, limite_attente_ms));
    QCOMPARE(lire(QDir(dossier_de(soiree)).filePath(QStringLiteral("sauvegarde-precedente-en-cours.txt"))), ancien);
    QCOMPARE(lire(QDir(dossier_de(soiree)).filePath(QStringLiteral("sauvegarde-precedente.txt"))),
             sauvegarde(Base::apres_vote_1));
    QVERIFY(lire(chemin_journal(soiree)).contains(";1;entete;aucune;"));
}

// Lancé sous strace par test_synchronisation.sh : un bulletin, puis une marque
// sur la sortie d'erreur quand le remerciement est à l'écran.
void TestCoupure::bulletin_synchronise()
{
    Soiree soiree;
    QTest::mouseClick(soiree.bouton("bouton_test"), Qt::LeftButton);
    QVERIFY(soiree.attendre_page(page_intervote, limite_attente_ms));
    const QString merci = QStringLiteral("Cafard merci d'avoir voté.");
    bool vu = false;
    QTimer guet;
    QObject::connect(&guet, &QTimer::timeout, [&] {
        if (vu || soiree.label("label_remerciement")->text() != merci)
            return;
        vu = true;
        fputs("REMERCIEMENT\n", stderr);
        fflush(stderr);
    });
    guet.start(0);
    soiree.voter(codes[Cafard], Chien);
    QVERIFY(vu);
}

// Un processus qui ajoute des bulletins sans fin, tué par SIGKILL à une
// microseconde tirée au hasard, vingt fois : le journal relu est toujours
// valide, l'ancien ou le nouveau, jamais abîmé.
void TestCoupure::ecriture_tuee_au_hasard()
{
    const QString chemin = QDir(QDir::tempPath()).filePath(QStringLiteral("journal-tue-%1.txt").arg(QCoreApplication::applicationPid()));
    std::mt19937 hasard(std::random_device{}());
    for (int essai = 0; essai < 20; ++essai) {
        QFile::remove(chemin);
        ETAPE(ecrire(chemin, journal(Base::aucune, {})));
        QProcess ecrivain;
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        environnement.insert(QStringLiteral("JOURNAL_SANS_FIN"), chemin);
        ecrivain.setProcessEnvironment(environnement);
        ecrivain.start(QCoreApplication::applicationFilePath(), {QStringLiteral("ecrire_sans_fin")});
        QVERIFY(ecrivain.waitForStarted());
        // Un échec ne laisse pas l'écrivain tourner : il est tué par son pid.
        const auto arret = qScopeGuard([&] {
            if (ecrivain.state() != QProcess::NotRunning) {
                ::kill(pid_t(ecrivain.processId()), SIGKILL);
                ecrivain.waitForFinished(10 * limite_attente_ms);
            }
        });
        QVERIFY(QTest::qWaitFor([&] { return QFileInfo(chemin).size() > 300; }, 10 * limite_attente_ms));
        QThread::usleep(std::uniform_int_distribution<unsigned long>(0, 20000)(hasard));
        ::kill(pid_t(ecrivain.processId()), SIGKILL);
        QVERIFY(ecrivain.waitForFinished(10 * limite_attente_ms));
        QFile relu(chemin);
        QVERIFY(relu.open(QIODevice::ReadOnly));
        const FichierJournal::Lecture lecture = FichierJournal::lire(relu, FichierJournal::Base());
        QCOMPARE(int(lecture.etat), int(FichierJournal::Etat::valide));
        QVERIFY(lecture.journal.temps_restant >= 0);
    }
    QFile::remove(chemin);
}

// L'écrivain d'ecriture_tuee_au_hasard ; hors de ce test, il n'a rien à faire.
void TestCoupure::ecrire_sans_fin()
{
    const QString chemin = qEnvironmentVariable("JOURNAL_SANS_FIN");
    if (chemin.isEmpty())
        QSKIP("lancé seulement par ecriture_tuee_au_hasard");
    QString raison;
    for (int secondes = 30000;; secondes = secondes > 0 ? secondes - 1 : 30000)
        QVERIFY(FichierJournal::ajouter(chemin, FichierJournal::ligne(soiree_essai, 1, Type::temps, {QString::number(secondes)}), raison));
}

TEST_SORDANE_MAIN(TestCoupure)
#include "test_coupure.moc"
