// Les codes secrets appartiennent à une soirée : tirés bien formés et tous
// différents, écrits dans codes.txt et sur les cartes choisies par l'organisateur,
// adoptés par chaque soirée qui commence ou reprend, les anciens refusés au
// kiosque. Un fichier des codes abîmé refuse la soirée sans rien toucher, et
// l'on ne tire pas de nouveaux codes pendant une soirée.
#include "cartes_lues.h"
#include "garde_messages.h"
#include "partie_courte.h"
#include "repondeur.h"
#include "soiree.h"

#include "accuse.h"
#include "codes_soiree.h"
#include "constantes.h"
#include "fenetre_options.h"
#include "mots_des_codes.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>

namespace {
using namespace Joueurs;

// Indexes of the main stack and of the intervote sub-stack, compared with soiree.page() and
// soiree.sous_page().
constexpr int page_accueil = 0;
constexpr int page_intervote = 1;
constexpr int sous_page_bouton_vote = 0;
constexpr int sous_page_confirmation = 3;
constexpr int sous_page_message = 5;
constexpr int nombre_tirages = 500;
// Un vote 1 assez long pour tous les essais au kiosque.
constexpr int vote_prolonge_s = 3000;
// Le discours d'introduction est en cours à cet instant d'une partie commencée.
constexpr int pendant_l_introduction_ms = 20000;

// Expected title of the refusal box; the text below takes the defect as %1 and the codes path as
// %2, filled in by the arg call in soiree_refusee.
const QString titre_codes_abimes = QStringLiteral("Codes de la soirée abîmés");
const QString texte_codes_abimes = QStringLiteral(
    "Le fichier des codes de la soirée est abîmé : %1.\n\n"
    "Pour commencer la soirée, tirez de nouveaux codes (Options, « Nouveaux codes pour la soirée »), "
    "ou supprimez ce fichier pour revenir aux codes d'origine du jeu, connus de tous :\n%2");
// Title of the box shown after a successful draw from the panel.
const QString titre_nouveaux_codes = QStringLiteral("Nouveaux codes pour la soirée");
// A lowercase word in group 1 followed by exactly two digits; for example "cerise73" gives
// "cerise" and "73", while "Olive90" or "cerise7" fail.
const QRegularExpression forme_code_personnel(QStringLiteral("^([a-z]+)([0-9]{2})$"));

// Les dix lignes en règle des codes d'origine, à abîmer une à une.
QStringList lignes_d_origine()
{
    // SkipEmptyParts drops the empty piece after the final newline, so the list has ten entries,
    // not eleven.
    return CodesSoiree::texte(CodesSoiree::codes_d_origine()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QByteArray avec_ligne(int index, const QString& ligne)
{
    QStringList lignes = lignes_d_origine();
    lignes[index] = ligne;
    return (lignes.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

// Une sauvegarde en règle : Serpent écarté au vote 1, Cafard au vote 2, le vote 3 à venir.
QByteArray sauvegarde_en_regle()
{
    QStringList lignes = {QStringLiteral("3"), QStringLiteral("0")};
    for (int i = 0; i < Jeu::nombre_accuses; ++i)
        lignes.append(i == Serpent ? QStringLiteral("1;1;0;0;0")
                                   : i == Cafard ? QStringLiteral("1;2;0;0;0") : QStringLiteral("0;0;0;0;0"));
    for (int i = 0; i < 3 * Jeu::nombre_accuses; ++i)
        lignes.append(QStringLiteral("0;0;0;0;0;0;0;0;0"));
    return (lignes.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

bool ecrire(const QString& chemin, const QByteArray& octets)
{
    QFile fichier(chemin);
    // True only when the file opened and every byte was written; Truncate drops whatever was there
    // before.
    return fichier.open(QIODevice::WriteOnly | QIODevice::Truncate) && fichier.write(octets) == octets.size();
}

QByteArray lire(const QString& chemin)
{
    QFile fichier(chemin);
    // A missing or unreadable file reads as an empty array, which never equals a real save or
    // codes file.
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

QStringList tous_les_codes(const CodesSoiree::Codes& codes)
{
    // Ten codes in card order, nine personal ones by roster index then the second-chance code, so
    // entry i matches card i.
    return QStringList(codes.personnels.begin(), codes.personnels.end()) + QStringList{codes.seconde_chance};
}

QStringList mots()
{
    QStringList liste;
    // Each entry of mots_des_codes is converted from Latin-1 into the list the draws are checked
    // against.
    for (const char* mot : mots_des_codes)
        liste.append(QString::fromLatin1(mot));
    return liste;
}

// Le panneau d'administration, ouvert par le code d'origine.
std::unique_ptr<Fenetre_options> ouvrir_panneau(MainWindow& fenetre)
{
    // The panel is built directly with the window as parent, never shown; the admin code is typed
    // and confirmed before any caller reads its buttons.
    auto options = std::make_unique<Fenetre_options>(&fenetre);
    options->findChild<QLineEdit*>(QStringLiteral("ligne_code_admin"))->setText(QStringLiteral("margot"));
    options->findChild<QPushButton*>(QStringLiteral("bouton_ok_code_admin"))->click();
    return options;
}

bool tirage_permis(MainWindow& fenetre)
{
    // The panel held by the unique_ptr is destroyed at the end of this statement, after the button
    // state has been read.
    return ouvrir_panneau(fenetre)->findChild<QPushButton*>(QStringLiteral("bouton_nouveaux_codes"))->isEnabled();
}

// Au kiosque au repos : S, puis le code de la seconde chance et Entrée.
void taper_code_sc(Soiree& soiree, const QString& code)
{
    // Keys go to the main window first, then the code and Entrée to the second-chance field.
    QTest::keyClick(&soiree.fenetre(), Qt::Key_S);
    auto* champ = soiree.widget<QLineEdit>("ligne_code_sc");
    QTest::keyClicks(champ, code);
    QTest::keyClick(champ, Qt::Key_Return);
}

// La confirmation de la seconde chance : l'accusé choisi, « Oui », son code personnel.
void confirmer_seconde_chance(Soiree& soiree, int accuse, const QString& code_personnel)
{
    auto* liste = soiree.widget<QComboBox>("comboBox_code_seconde_chance");
    // Chooses the entry whose item data equals the accused index, not its position in the list.
    liste->setCurrentIndex(liste->findData(accuse));
    QTest::mouseClick(soiree.bouton("bouton_oui"), Qt::LeftButton);
    auto* champ = soiree.widget<QLineEdit>("ligne_code_sc_2");
    QTest::keyClicks(champ, code_personnel);
    QTest::keyClick(champ, Qt::Key_Return);
}

// Which step of a draw is made to fail; declared as a metatype just below so it can be a QTest
// data column.
enum class Echec { dialogue_annule, cartes_impossibles, codes_impossibles };
}
Q_DECLARE_METATYPE(Echec)

class TestCodesSoiree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void liste_des_mots();
    void tirages();
    void fichier_ecrit();
    void fichier_lu_data();
    void fichier_lu();
    void soiree_refusee_data();
    void soiree_refusee();
    void tirage_au_panneau();
    void echec_du_tirage_data();
    void echec_du_tirage();
    void bouton_pendant_la_soiree_data();
    void bouton_pendant_la_soiree();

private:
    QString dans_les_donnees(const char* nom) const;
    QString chemin_codes() const { return dans_les_donnees(Fichier::codes); }

    // Scratch directory for files the tests write themselves (lu.txt, the cards), outside the
    // application's data directory.
    QTemporaryDir dossier;
};

void TestCodesSoiree::initTestCase()
{
    // In test mode QStandardPaths points writable locations at test directories, so codes and
    // saves never land in the real user's data.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(dossier.isValid());
    // The data directory must exist before any test writes the codes file or a save into it.
    QVERIFY(QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)));
}

QString TestCodesSoiree::dans_les_donnees(const char* nom) const
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).filePath(QLatin1String(nom));
}

// Chaque test part des codes d'origine, sans sauvegarde.
void TestCodesSoiree::cleanup()
{
    // A test may leave a directory at the codes path (illisible, codes_impossibles):
    // removeRecursively clears that case, QFile::remove the plain file.
    QDir(chemin_codes()).removeRecursively();
    QFile::remove(chemin_codes());
    QFile::remove(dans_les_donnees(Fichier::sauvegarde));
    QFile::remove(dans_les_donnees(Fichier::sauvegarde_precedente));
    // Flushes deferred deletions, such as the file-dialog responder's timer, before the next test
    // starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Au moins deux cents mots courants, minuscules sans accent, tous différents ;
// aucun n'est le mot d'un code d'origine ni le nom d'un accusé.
void TestCodesSoiree::liste_des_mots()
{
    const QStringList liste = mots();
    QVERIFY(liste.size() >= 200);
    // The set drops duplicates, so equal sizes mean every word is distinct.
    QCOMPARE(QSet<QString>(liste.begin(), liste.end()).size(), liste.size());
    static const QRegularExpression minuscules(QStringLiteral("^[a-z]+$"));
    for (const QString& mot : liste)
        QVERIFY2(minuscules.match(mot).hasMatch(), qPrintable(mot));
    for (const QString& code : tous_les_codes(CodesSoiree::codes_d_origine())) {
        // Only trailing digits are removed: "galopin58" gives "galopin", and the second-chance
        // code, having none, is kept whole.
        const QString mot = QString(code).remove(QRegularExpression(QStringLiteral("[0-9]+$")));
        QVERIFY2(!liste.contains(mot), qPrintable(mot));
    }
    for (const FicheAccuse& fiche : roster)
        QVERIFY(!liste.contains(Accuse::nom_replie(QString::fromUtf8(fiche.nom))));
}

// Chaque tirage : neuf mots de la liste suivis de deux chiffres, un mot seul pour
// la seconde chance, dix mots différents, aucun code d'origine ; deux tirages diffèrent.
void TestCodesSoiree::tirages()
{
    const QStringList liste = mots();
    const QStringList d_origine = tous_les_codes(CodesSoiree::codes_d_origine());
    QSet<QString> tirages_vus;
    for (int n = 0; n < nombre_tirages; ++n) {
        const CodesSoiree::Codes codes = CodesSoiree::tirer();
        QStringList mots_tires;
        for (const QString& code : codes.personnels) {
            const QRegularExpressionMatch forme = forme_code_personnel.match(code);
            QVERIFY2(forme.hasMatch(), qPrintable(code));
            QVERIFY2(liste.contains(forme.captured(1)), qPrintable(code));
            mots_tires.append(forme.captured(1));
        }
        QVERIFY2(liste.contains(codes.seconde_chance), qPrintable(codes.seconde_chance));
        mots_tires.append(codes.seconde_chance);
        // Nine personal words plus the second-chance word: all Code::nombre_codes words of one
        // draw are different.
        QCOMPARE(QSet<QString>(mots_tires.begin(), mots_tires.end()).size(), Code::nombre_codes);
        for (const QString& code : tous_les_codes(codes))
            QVERIFY(!d_origine.contains(code));
        // The ten codes joined into one key; a repeated draw would give the same key and shrink
        // the set.
        tirages_vus.insert(tous_les_codes(codes).join(QLatin1Char(' ')));
    }
    QCOMPARE(tirages_vus.size(), nombre_tirages);
}

// Dix lignes « Nom;code » en UTF-8 : le rôle dans son ordre et son orthographe, puis
// la seconde chance ; relues, elles redonnent les mêmes codes.
void TestCodesSoiree::fichier_ecrit()
{
    const CodesSoiree::Codes codes = CodesSoiree::tirer();
    QTemporaryDir ici;
    const QString chemin = ici.filePath(QStringLiteral("codes.txt"));
    QVERIFY(CodesSoiree::ecrire(chemin, codes));
    QString attendu;
    for (int i = 0; i < Jeu::nombre_accuses; ++i)
        attendu += QString::fromUtf8(roster[i].nom) + QLatin1Char(';') + codes.personnels[i] + QLatin1Char('\n');
    attendu += QStringLiteral("Seconde chance;") + codes.seconde_chance + QLatin1Char('\n');
    QCOMPARE(lire(chemin), attendu.toUtf8());
    // The accented roster name must be stored as UTF-8 bytes.
    QVERIFY(lire(chemin).contains("Hy\xc3\xa8ne;"));
    QString defaut;
    // codes_en_vigueur returns no value on a defect and describes it in defaut; here it must give
    // back exactly the drawn codes.
    const std::optional<CodesSoiree::Codes> relus = CodesSoiree::codes_en_vigueur(chemin, defaut);
    QVERIFY2(relus, qPrintable(defaut));
    QVERIFY(*relus == codes);
    // Only codes.txt remains in the directory: no temporary or hidden file is left beside it.
    QCOMPARE(QDir(ici.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"codes.txt"});
}

void TestCodesSoiree::fichier_lu_data()
{
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("defaut");

    const QStringList lignes = lignes_d_origine();
    const QByteArray en_regle = (lignes.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    // Rows with an empty defaut must be read as the original codes: line endings, a missing final
    // newline, a byte order mark or reordered lines change nothing.
    QTest::newRow("en règle") << en_regle << QString();
    QTest::newRow("fins de ligne Windows") << (lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8()
                                           << QString();
    QTest::newRow("dernière ligne sans saut") << en_regle.chopped(1) << QString();
    QTest::newRow("marque d'ordre en tête") << QByteArray("\xef\xbb\xbf") + en_regle << QString();
    QStringList autre_ordre = lignes;
    std::reverse(autre_ordre.begin(), autre_ordre.end());
    QTest::newRow("lignes dans un autre ordre") << (autre_ordre.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()
                                                << QString();

    // An empty file counts as zero lines.
    QTest::newRow("fichier vide") << QByteArray() << "il manque des lignes (0 au lieu de dix)";
    QTest::newRow("une ligne manquante") << (lignes.mid(0, 9).join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()
                                         << "il manque des lignes (9 au lieu de dix)";
    // The line count is reported before any duplicate: the extra Vautour line gives "11 au lieu de
    // dix".
    QTest::newRow("une ligne en trop") << en_regle + "Vautour;pavots27\n" << "il a des lignes en trop (11 au lieu de dix)";
    // A trailing blank line counts as a line, so a file ending in two newlines has eleven.
    QTest::newRow("ligne blanche en fin") << en_regle + "\n" << "il a des lignes en trop (11 au lieu de dix)";
    QTest::newRow("nom sans accent") << avec_ligne(4, "Hyene;noyaux19")
                                     << "la ligne 5 commence par « Hyene », qui n'est ni un accusé ni « Seconde chance »";
    QTest::newRow("nom en minuscules") << avec_ligne(0, "cafard;galopin58")
                                       << "la ligne 1 commence par « cafard », qui n'est ni un accusé ni « Seconde chance »";
    QTest::newRow("nom répété") << avec_ligne(1, "Cafard;cerise73") << "la ligne 2 redonne un code à Cafard, qui en a déjà un";
    QTest::newRow("seconde chance répétée") << avec_ligne(8, "Seconde chance;grelot")
                                            << "la ligne 10 redonne un code à la seconde chance, qui en a déjà un";
    QTest::newRow("code vide") << avec_ligne(5, "Rat;") << "le code de Rat est vide (ligne 6)";
    QTest::newRow("code de la seconde chance vide") << avec_ligne(9, "Seconde chance;")
                                                    << "le code de la seconde chance est vide (ligne 10)";
    // A repeated code names the earlier owner: Chacal's line reuses Cafard's code.
    QTest::newRow("code répété") << avec_ligne(1, "Chacal;galopin58") << "le code de Chacal est aussi celui de Cafard (ligne 2)";
    QTest::newRow("seconde chance égale à un code") << avec_ligne(9, "Seconde chance;olive90")
                                                    << "le code de la seconde chance est aussi celui de Serpent (ligne 10)";
    // This explanation follows only the forbidden-character messages, not the other defects.
    const QString permis = QStringLiteral(" : un code ne s'écrit qu'avec des minuscules sans accent et des chiffres");
    QTest::newRow("capitale") << avec_ligne(7, "Serpent;Olive90") << "le code de Serpent contient « O » (ligne 8)" + permis;
    QTest::newRow("accent") << avec_ligne(6, "Requin;primevère35") << "le code de Requin contient « è » (ligne 7)" + permis;
    QTest::newRow("espace") << avec_ligne(5, "Rat; lavandes64") << "le code de Rat contient une espace (ligne 6)" + permis;
    QTest::newRow("point-virgule de trop") << avec_ligne(5, "Rat;lavandes;64")
                                           << "le code de Rat contient « ; » (ligne 6)" + permis;
    QTest::newRow("tiret") << avec_ligne(9, "Seconde chance;sur-sis")
                           << "le code de la seconde chance contient « - » (ligne 10)" + permis;
    // A line without a semicolon, or an empty line in the middle, fails the Name;code form.
    QTest::newRow("sans point-virgule") << avec_ligne(5, "Rat lavandes64") << "la ligne 6 n'a pas la forme Nom;code";
    QTest::newRow("ligne blanche au milieu") << avec_ligne(3, "") << "la ligne 4 n'a pas la forme Nom;code";
}

// Les variantes qu'un éditeur de texte peut laisser sont lues ; chaque défaut
// est nommé, avec sa ligne, sans jamais citer un code du fichier.
void TestCodesSoiree::fichier_lu()
{
    QFETCH(QByteArray, contenu);
    QFETCH(QString, defaut);
    const QString chemin = dossier.filePath(QStringLiteral("lu.txt"));
    QVERIFY(ecrire(chemin, contenu));
    QString defaut_lu;
    const std::optional<CodesSoiree::Codes> codes = CodesSoiree::codes_en_vigueur(chemin, defaut_lu);
    QCOMPARE(defaut_lu, defaut);
    // A value comes back exactly when no defect is reported.
    QCOMPARE(bool(codes), defaut.isEmpty());
    if (codes)
        QVERIFY(*codes == CodesSoiree::codes_d_origine());
    // No message may quote a code from the file, even partially.
    for (const QString& code : tous_les_codes(CodesSoiree::codes_d_origine()))
        QVERIFY2(!defaut_lu.contains(code), qPrintable(defaut_lu));
}

void TestCodesSoiree::soiree_refusee_data()
{
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<bool>("dossier_a_la_place");
    QTest::addColumn<QString>("defaut");

    const QByteArray en_regle = CodesSoiree::texte(CodesSoiree::codes_d_origine()).toUtf8();
    // indexOf finds the only "Seconde" line; keeping what precedes it leaves the nine personal
    // lines.
    QTest::newRow("ligne manquante") << en_regle.left(en_regle.indexOf("Seconde")) << false
                                     << "il manque des lignes (9 au lieu de dix)";
    QTest::newRow("ligne en trop") << en_regle + "Rat;grelot12\n" << false << "il a des lignes en trop (11 au lieu de dix)";
    QTest::newRow("nom inconnu") << avec_ligne(2, "Loup;mirabel26") << false
                                 << "la ligne 3 commence par « Loup », qui n'est ni un accusé ni « Seconde chance »";
    QTest::newRow("nom répété") << avec_ligne(3, "Chien;capucines82") << false
                                << "la ligne 4 redonne un code à Chien, qui en a déjà un";
    QTest::newRow("code vide") << avec_ligne(0, "Cafard;") << false << "le code de Cafard est vide (ligne 1)";
    QTest::newRow("code répété") << avec_ligne(8, "Vautour;olive90") << false
                                 << "le code de Vautour est aussi celui de Serpent (ligne 9)";
    QTest::newRow("caractère interdit") << avec_ligne(4, "Hyène;noyaux19!") << false
                                        << "le code de Hyène contient « ! » (ligne 5) : un code ne s'écrit qu'avec des "
                                           "minuscules sans accent et des chiffres";
    // A directory stands at the codes path, so the content is unused and the file cannot be read.
    QTest::newRow("illisible") << QByteArray() << true << "il ne peut pas être lu";
}

// « Commencer une partie », « Lancer un test » et « Charger une partie » refusent
// chacun la soirée avec la boîte qui dit quoi faire ; rien d'autre ne bouge, la
// sauvegarde reste en place, octet pour octet. Le fichier supprimé, la partie reprend.
void TestCodesSoiree::soiree_refusee()
{
    QFETCH(QByteArray, contenu);
    QFETCH(bool, dossier_a_la_place);
    QFETCH(QString, defaut);
    Soiree soiree;
    MainWindow& fenetre = soiree.fenetre();
    // The window must read its codes at the same test-mode path the test writes to.
    QCOMPARE(fenetre.get_chemin_codes(), chemin_codes());
    if (dossier_a_la_place)
        QVERIFY(QDir().mkpath(chemin_codes()));
    else
        QVERIFY(ecrire(chemin_codes(), contenu));
    const QByteArray sauvegarde = sauvegarde_en_regle();
    // The save is written by hand, so the journal of an earlier case must not extend it.
    soiree.oublier_journal();
    QVERIFY(ecrire(fenetre.get_chemin_sauvegarde(), sauvegarde));

    Repondeur repondeur;
    int boites = 0;
    for (const char* bouton : {"bouton_demarrer", "bouton_test", "bouton_charger"}) {
        QTest::mouseClick(soiree.bouton(bouton), Qt::LeftButton);
        // Each click must add exactly one box before the next button is tried.
        QVERIFY2(QTest::qWaitFor([&] { return repondeur.boites().size() > boites; }), bouton);
        ++boites;
        const Repondeur::Boite& boite = repondeur.boites().last();
        QCOMPARE(boite.titre, titre_codes_abimes);
        QCOMPARE(boite.texte, texte_codes_abimes.arg(defaut, chemin_codes()));
        // A single Close button: the box offers no way to start anyway.
        QCOMPARE(boite.boutons, QList<QMessageBox::StandardButton>{QMessageBox::Close});
        QCOMPARE(boite.parent, &fenetre);
        QCOMPARE(soiree.page(), page_accueil);
    }
    // A second of waiting catches any late box or announcement before the state is checked.
    QTest::qWait(Duree::seconde_ms);
    QCOMPARE(repondeur.boites().size(), boites);
    QCOMPARE(fenetre.get_numero_vote(), 0);
    QCOMPARE(fenetre.get_nombre_ecartes(), 0);
    QVERIFY(!fenetre.get_soiree_en_cours());
    // The vote durations are still the defaults: nothing was loaded from the save.
    QCOMPARE(fenetre.get_temps_votes(), QList<int>(Duree::temps_votes_defaut.begin(), Duree::temps_votes_defaut.end()));
    QVERIFY(soiree.annonces().isEmpty());
    QVERIFY(soiree.departs_des_votes().isEmpty());
    QCOMPARE(lire(fenetre.get_chemin_sauvegarde()), sauvegarde);
    // A refused load must not have moved the save aside as the previous one.
    QVERIFY(!QFile::exists(dans_les_donnees(Fichier::sauvegarde_precedente)));
    QCOMPARE(QFileInfo(chemin_codes()).isDir(), dossier_a_la_place);
    if (!dossier_a_la_place)
        QCOMPARE(lire(chemin_codes()), contenu);

    // Once the codes file or directory is gone the original codes apply again, and the same save
    // loads at vote 3 with no new box.
    QVERIFY(dossier_a_la_place ? QDir(chemin_codes()).removeRecursively() : QFile::remove(chemin_codes()));
    QTest::mouseClick(soiree.bouton("bouton_charger"), Qt::LeftButton);
    QCOMPARE(soiree.page(), page_intervote);
    QCOMPARE(fenetre.get_numero_vote(), 3);
    QCOMPARE(repondeur.boites().size(), boites);
}

// Comme l'organisateur : « Options », le code, « Nouveaux codes pour la soirée »,
// les cartes enregistrées là où il veut (le dialogue s'ouvre dans Documents).
// Les cartes relues portent exactement les codes de codes.txt ; au kiosque de la
// soirée d'essai, les anciens codes sont refusés, les nouveaux ouvrent le bulletin
// et la seconde chance, confirmée par le nouveau code personnel.
void TestCodesSoiree::tirage_au_panneau()
{
    Soiree soiree;
    MainWindow& fenetre = soiree.fenetre();
    // Under test mode this Documents location is a test directory, created here so the file dialog
    // can open in it.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY(QDir().mkpath(documents));
    // The card path contains spaces, which the dialog and the success message must carry intact.
    const QString chemin_cartes = dossier.filePath(QStringLiteral("cartes de la soirée.pdf"));
    QString dossier_du_dialogue;
    QString nom_propose;
    QStringList filtres;
    bool bouton_actif = false;
    Repondeur repondeur;
    // Answered when the options dialog opens; the file-dialog responder is armed before the draw
    // click, so it is already polling when that dialog appears.
    Soiree::repondre<Fenetre_options>([&](Fenetre_options* options) {
        // Typed in capitals; the test requires the draw button enabled afterwards.
        options->findChild<QLineEdit*>(QStringLiteral("ligne_code_admin"))->setText(QStringLiteral("MARGOT"));
        options->findChild<QPushButton*>(QStringLiteral("bouton_ok_code_admin"))->click();
        auto* tirage = options->findChild<QPushButton*>(QStringLiteral("bouton_nouveaux_codes"));
        bouton_actif = tirage->isEnabled();
        Soiree::repondre<QFileDialog>([&](QFileDialog* dialogue) {
            dossier_du_dialogue = dialogue->directory().absolutePath();
            nom_propose = dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            filtres = dialogue->nameFilters();
            Soiree::taper_chemin(dialogue, chemin_cartes);
        });
        tirage->click();
        options->findChild<QPushButton*>(QStringLiteral("bouton_fermer"))->click();
    });
    QTest::mouseClick(soiree.bouton("bouton_option"), Qt::LeftButton);

    QVERIFY(bouton_actif);
    QCOMPARE(dossier_du_dialogue, QDir(documents).absolutePath());
    QCOMPARE(nom_propose, QStringLiteral("cartes-des-accuses.pdf"));
    QCOMPARE(filtres, QStringList{"Fichiers PDF (*.pdf)"});
    QString defaut;
    const std::optional<CodesSoiree::Codes> tires = CodesSoiree::codes_en_vigueur(chemin_codes(), defaut);
    QVERIFY2(tires, qPrintable(defaut));
    const CodesSoiree::Codes& nouveaux = *tires;
    QVERIFY(QFile::exists(chemin_codes()));
    for (const QString& code : nouveaux.personnels)
        QVERIFY2(forme_code_personnel.match(code).hasMatch(), qPrintable(code));
    // Exactly one box, the success message, which gives both the card path and the codes path.
    QCOMPARE(repondeur.boites().size(), 1);
    QCOMPARE(repondeur.boites().first().titre, titre_nouveaux_codes);
    QCOMPARE(repondeur.boites().first().texte,
             QStringLiteral("Les codes de la soirée ont changé : les anciens ne servent plus.\n\n"
                            "Imprimez les cartes, découpez-les, remettez à chaque joueur la sienne en secret "
                            "et cachez celle de la seconde chance :\n%1\n\nLes codes sont aussi notés dans :\n%2")
                 .arg(chemin_cartes, chemin_codes()));

    // Les dix cartes : chacune son code, aucun autre, rien des codes d'origine.
    const QStringList codes_tires = tous_les_codes(nouveaux);
    const QStringList d_origine = tous_les_codes(CodesSoiree::codes_d_origine());
    // One word list per card, in card order, read from the PDF at the chosen path.
    const QList<QStringList> cartes = CartesLues::mots_des_cartes(chemin_cartes);
    QCOMPARE(CartesLues::texte(chemin_cartes).count(QLatin1Char('\f')), 1);
    for (int i = 0; i < CartesLues::nombre_cartes; ++i) {
        const QString texte = cartes[i].join(QLatin1Char(' '));
        QVERIFY2(cartes[i].contains(codes_tires[i]), qPrintable(texte));
        // Card i shows neither another drawn code nor any original code.
        for (const QString& code : codes_tires + d_origine)
            if (code != codes_tires[i])
                QVERIFY2(!cartes[i].contains(code), qPrintable(texte));
    }

    // La soirée d'essai adopte les codes tirés. Les codes ne se tapent que dans
    // une fenêtre active : l'organisateur y revient après les options.
    fenetre.activateWindow();
    // Typed codes only reach an active window, so the window is reactivated after the options
    // dialog closes.
    QVERIFY(QTest::qWaitForWindowActive(&fenetre));
    QTest::mouseClick(soiree.bouton("bouton_test"), Qt::LeftButton);
    QVERIFY(soiree.attendre_page(page_intervote, limite_attente_ms));
    // The first vote is stretched so every kiosk attempt below happens inside it.
    fenetre.set_temps_restant_intervote(vote_prolonge_s);
    // The original code of Rat is rejected once new codes are in force.
    QCOMPARE(soiree.message_apres(codes[Rat]), QStringLiteral("Code invalide !"));
    soiree.voter(nouveaux.personnels[Rat], Chien);
    // The new code typed in capitals is accepted as well: Cafard's vote counts, giving Chien two
    // votes.
    soiree.voter(nouveaux.personnels[Cafard].toUpper(), Chien);
    const QList<Accuse*>& accuses = fenetre.get_accuses();
    QVERIFY(accuses[Rat]->get_a_vote());
    QVERIFY(accuses[Cafard]->get_a_vote());
    QCOMPARE(accuses[Chien]->get_votes_recus(0), 2);
    // A second ballot with the same new code is refused.
    QCOMPARE(soiree.message_apres(nouveaux.personnels[Rat]), QStringLiteral("Tu as déjà voté !"));

    // L'ancien mot de la seconde chance est refusé, le nouveau accepté ; l'ancien
    // code personnel ne le confirme pas, le nouveau si.
    taper_code_sc(soiree, QString::fromUtf8(code_de_la_seconde_chance));
    QCOMPARE(soiree.sous_page(), sous_page_message);
    QCOMPARE(soiree.label("label_remerciement")->text(), QStringLiteral("Code invalide !"));
    // The kiosk must return to the vote button before the next code can be typed.
    QVERIFY(soiree.attendre([&] { return soiree.sous_page() == sous_page_bouton_vote; }, limite_attente_ms));
    taper_code_sc(soiree, nouveaux.seconde_chance);
    QCOMPARE(soiree.sous_page(), sous_page_confirmation);
    // Confirming with Requin's original personal code fails: the sub-page returns to the vote
    // button and the second chance stays unused.
    confirmer_seconde_chance(soiree, Requin, codes[Requin]);
    QCOMPARE(soiree.sous_page(), sous_page_bouton_vote);
    QCOMPARE(fenetre.get_etat_seconde_chance(), int(SecondeChance::inutilise));
    // The new word, even in capitals, opens the confirmation again; this time the new personal
    // code confirms it.
    taper_code_sc(soiree, nouveaux.seconde_chance.toUpper());
    confirmer_seconde_chance(soiree, Requin, nouveaux.personnels[Requin]);
    QCOMPARE(fenetre.get_etat_seconde_chance(), int(SecondeChance::ecartement));
}

void TestCodesSoiree::echec_du_tirage_data()
{
    QTest::addColumn<Echec>("echec");
    QTest::newRow("dialogue annulé") << Echec::dialogue_annule;
    QTest::newRow("cartes impossibles à écrire") << Echec::cartes_impossibles;
    QTest::newRow("codes impossibles à écrire") << Echec::codes_impossibles;
}

// Un tirage qui n'a pas pu écrire ses cartes et ses codes ne vaut rien : les codes
// d'avant restent en vigueur, l'organisateur le lit, et aucune carte de ce tirage
// ne reste à imprimer par erreur.
void TestCodesSoiree::echec_du_tirage()
{
    QFETCH(Echec, echec);
    Soiree soiree;
    // Codes drawn and written before the panel opens, so "unchanged" means these codes, not the
    // original ones.
    const CodesSoiree::Codes d_avant = CodesSoiree::tirer();
    // A directory at the codes path makes writing codes.txt fail.
    if (echec == Echec::codes_impossibles)
        QVERIFY(QDir().mkpath(chemin_codes()));
    else
        QVERIFY(CodesSoiree::ecrire(chemin_codes(), d_avant));
    QTemporaryDir ici;
    // A plain file used as a parent directory: a path beneath it cannot be created, so writing the
    // cards fails.
    const QString obstacle = ici.filePath(QStringLiteral("un fichier"));
    QVERIFY(ecrire(obstacle, "pas un dossier"));
    const QString chemin_cartes = echec == Echec::cartes_impossibles ? obstacle + QStringLiteral("/cartes.pdf")
                                                                      : ici.filePath(QStringLiteral("cartes.pdf"));
    Repondeur repondeur;
    bool dialogue_ouvert = false;
    Soiree::repondre<QFileDialog>([&](QFileDialog* dialogue) {
        dialogue_ouvert = true;
        if (echec == Echec::dialogue_annule)
            dialogue->reject();
        else
            Soiree::taper_chemin(dialogue, chemin_cartes);
    });
    // The panel opened here is destroyed once this statement ends, after the draw attempt
    // finishes.
    ouvrir_panneau(soiree.fenetre())->findChild<QPushButton*>(QStringLiteral("bouton_nouveaux_codes"))->click();
    QVERIFY(dialogue_ouvert);
    // One second for any message box to appear before the checks.
    QTest::qWait(Duree::seconde_ms);

    // In every case, no card file of this draw remains at the chosen path.
    QVERIFY(!QFile::exists(chemin_cartes));
    switch (echec) {
    case Echec::dialogue_annule:
        QVERIFY(repondeur.boites().isEmpty());
        break;
    case Echec::cartes_impossibles:
        QCOMPARE(repondeur.boites().size(), 1);
        QCOMPARE(repondeur.boites().first().texte,
                 QStringLiteral("Les cartes n'ont pas pu être écrites dans %1.\n\n"
                                "Les codes de la soirée n'ont pas changé.").arg(chemin_cartes));
        break;
    case Echec::codes_impossibles:
        QCOMPARE(repondeur.boites().size(), 1);
        QCOMPARE(repondeur.boites().first().texte,
                 QStringLiteral("Les codes n'ont pas pu être enregistrés dans %1.\n\n"
                                "Ils n'ont pas changé, et les cartes de ce tirage ont été effacées.")
                     .arg(chemin_codes()));
        break;
    }
    if (echec == Echec::codes_impossibles) {
        QVERIFY(QFileInfo(chemin_codes()).isDir());
    } else {
        QString defaut;
        const std::optional<CodesSoiree::Codes> en_vigueur = CodesSoiree::codes_en_vigueur(chemin_codes(), defaut);
        QVERIFY(en_vigueur && *en_vigueur == d_avant);
    }
    // Only the obstacle remains in ici: no card or temporary file from the failed draw.
    QCOMPARE(QDir(ici.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"un fichier"});
}

void TestCodesSoiree::bouton_pendant_la_soiree_data()
{
    QTest::addColumn<QString>("moment");
    QTest::addColumn<bool>("permis");
    QTest::newRow("avant la soirée") << "accueil" << true;
    QTest::newRow("discours d'introduction") << "introduction" << false;
    QTest::newRow("vote 1") << "vote 1" << false;
    QTest::newRow("soirée reprise") << "reprise" << false;
    QTest::newRow("page de fin") << "fin" << true;
}

// Les joueurs ont leurs cartes du premier discours à la page de fin, que la
// soirée ait commencé ou repris : pas de nouveaux codes entre les deux.
void TestCodesSoiree::bouton_pendant_la_soiree()
{
    QFETCH(QString, moment);
    QFETCH(bool, permis);
    Soiree soiree;
    MainWindow& fenetre = soiree.fenetre();
    // Starts as the opposite of the expected value, so a branch that never sets it fails the
    // comparison.
    bool permis_vu = !permis;
    if (moment == QLatin1String("accueil")) {
        permis_vu = tirage_permis(fenetre);
    } else if (moment == QLatin1String("introduction") || moment == QLatin1String("vote 1")) {
        bool pendant_l_introduction = true;
        // Fires 20 s into the game, while attendre_page below is still waiting and the
        // introduction speech is under way.
        QTimer::singleShot(pendant_l_introduction_ms, &fenetre, [&] {
            pendant_l_introduction = tirage_permis(fenetre);
        });
        QTest::mouseClick(soiree.bouton("bouton_demarrer"), Qt::LeftButton);
        QVERIFY(soiree.attendre_page(page_intervote, limite_attente_ms));
        permis_vu = moment == QLatin1String("vote 1") ? tirage_permis(fenetre) : pendant_l_introduction;
    } else if (moment == QLatin1String("reprise")) {
        soiree.oublier_journal();
        QVERIFY(ecrire(fenetre.get_chemin_sauvegarde(), sauvegarde_en_regle()));
        QTest::mouseClick(soiree.bouton("bouton_charger"), Qt::LeftButton);
        QCOMPARE(soiree.page(), page_intervote);
        permis_vu = tirage_permis(fenetre);
    } else {
        QVERIFY(PartieCourte::commencer(soiree));
        QVERIFY(PartieCourte::jouer_jusqu_au_vote_final(soiree, {}));
        // The draw is refused at the final vote and allowed again only after finir reaches the end
        // page.
        QVERIFY(!tirage_permis(fenetre));
        QVERIFY(PartieCourte::finir(soiree));
        permis_vu = tirage_permis(fenetre);
    }
    QCOMPARE(permis_vu, permis);
    // At every moment tested, drawing is allowed exactly when no evening is in progress.
    QCOMPARE(fenetre.get_soiree_en_cours(), !permis);
}

TEST_SORDANE_MAIN(TestCodesSoiree)
#include "test_codes_soiree.moc"
