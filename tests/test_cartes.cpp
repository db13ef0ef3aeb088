// Les cartes des joueurs que la construction écrit portent les codes en vigueur :
// ceux d'origine sans fichier des codes, ceux que l'organisateur a tirés sinon ;
// chaque carte, relue par pdftotext à sa place sur la page, porte le nom d'un
// accusé et son seul code, la dernière le code de la seconde chance. Un fichier
// des codes abîmé ne donne aucune carte, pas même celles des codes publics.
// L'outil tourne dans un dossier personnel jetable : jamais celui de l'organisateur.
#include "cartes_lues.h"
#include "garde_messages.h"

#include "codes_soiree.h"
#include "constantes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// One minute for the build tool to write its cards; past that, ecrire_cartes stops waiting and
// reports -1 with its own message instead of the tool's stderr.
constexpr int attente_outil_ms = 60000;
// The codes file is written here, under the throwaway HOME; with XDG_DATA_HOME removed, the XDG
// default data directory is HOME/.local/share.
const QString dossier_des_donnees = QStringLiteral(".local/share/le_sordane");

// Result of one run of the tool: its exit code, or -1 when it timed out or did not exit normally,
// and what it wrote on stderr.
struct Execution {
    int code_de_sortie;
    QString erreurs;
};
}

// initTestCase writes two card PDFs once, one from the original codes and one from drawn codes;
// each data-driven slot then reads one of them per row.
class TestCartes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void une_seule_page_data();
    void une_seule_page();
    void une_carte_par_accuse_data();
    void une_carte_par_accuse();
    void carte_de_la_seconde_chance_data();
    void carte_de_la_seconde_chance();
    void fichier_des_codes_abime_data();
    void fichier_des_codes_abime();

private:
    Execution ecrire_cartes(const QString& pdf);
    QString chemin_des_codes() const;

    // Throwaway HOME for the tool; it also holds the PDFs and, only while a run needs it, the
    // codes file.
    QTemporaryDir maison;
    QString pdf_d_origine;
    QString pdf_tire;
    // Kept from initTestCase because the codes file is removed right after the second PDF is
    // written, so the rows can only compare against this copy.
    CodesSoiree::Codes codes_tires;
};

// L'outil de la construction, avec ce dossier personnel pour seul dossier de données.
Execution TestCartes::ecrire_cartes(const QString& pdf)
{
    QProcess outil;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("HOME"), maison.path());
    // Without this removal, an XDG_DATA_HOME inherited from the caller's environment would take
    // the data directory out of maison.
    environnement.remove(QStringLiteral("XDG_DATA_HOME"));
    outil.setProcessEnvironment(environnement);
    outil.start(QStringLiteral(CHEMIN_OUTIL_CARTES), {pdf});
    if (!outil.waitForFinished(attente_outil_ms))
        return {-1, QStringLiteral("l'outil des cartes ne s'est pas terminé")};
    // A crash gives -1 whatever exitCode() holds, so only a normal exit with status 0 passes the
    // checks.
    return {outil.exitStatus() == QProcess::NormalExit ? outil.exitCode() : -1,
            QString::fromUtf8(outil.readAllStandardError())};
}

QString TestCartes::chemin_des_codes() const
{
    return QDir(maison.path()).filePath(dossier_des_donnees + QLatin1Char('/') + QLatin1String(Fichier::codes));
}

void TestCartes::initTestCase()
{
    QVERIFY(maison.isValid());
    pdf_d_origine = maison.filePath(QStringLiteral("origine.pdf"));
    // No codes file exists yet, so this PDF carries the original codes.
    QCOMPARE(ecrire_cartes(pdf_d_origine).code_de_sortie, 0);

    QVERIFY(QDir(maison.path()).mkpath(dossier_des_donnees));
    codes_tires = CodesSoiree::tirer();
    QVERIFY(CodesSoiree::ecrire(chemin_des_codes(), codes_tires));
    pdf_tire = maison.filePath(QStringLiteral("tire.pdf"));
    QCOMPARE(ecrire_cartes(pdf_tire).code_de_sortie, 0);
    // Removed so later cases start without a codes file; fichier_des_codes_abime writes and
    // removes its own on each row.
    QVERIFY(QFile::remove(chemin_des_codes()));
}

void TestCartes::une_seule_page_data()
{
    QTest::addColumn<QString>("pdf");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("seconde_chance");
    const CodesSoiree::Codes origine = CodesSoiree::codes_d_origine();
    // The codes and second-chance columns are unused by une_seule_page, but
    // carte_de_la_seconde_chance_data reuses these same rows.
    QTest::newRow("codes d'origine") << pdf_d_origine
                                     << QStringList(origine.personnels.begin(), origine.personnels.end())
                                     << origine.seconde_chance;
    QTest::newRow("codes tirés") << pdf_tire
                                 << QStringList(codes_tires.personnels.begin(), codes_tires.personnels.end())
                                 << codes_tires.seconde_chance;
}

void TestCartes::une_seule_page()
{
    QFETCH(QString, pdf);
    const QString tout = CartesLues::texte(pdf);
    QVERIFY2(!tout.isEmpty(), qPrintable(QStringLiteral("pdftotext ne lit pas ") + pdf));
    // pdftotext ends every page with a form feed, so exactly one form feed means all the cards fit
    // on a single page.
    QCOMPARE(tout.count(QLatin1Char('\f')), 1);
}

void TestCartes::une_carte_par_accuse_data()
{
    QTest::addColumn<QString>("pdf");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<int>("index");
    const CodesSoiree::Codes origine = CodesSoiree::codes_d_origine();
    // Two rows per accused, one per PDF; the code list carries the second-chance code last, so
    // each player's card is also checked not to show it.
    for (int i = 0; i < Jeu::nombre_accuses; ++i) {
        QTest::addRow("%s, codes d'origine", roster[i].nom)
            << pdf_d_origine << QStringList(origine.personnels.begin(), origine.personnels.end())
                                    + QStringList{origine.seconde_chance}
            << i;
        QTest::addRow("%s, codes tirés", roster[i].nom)
            << pdf_tire << QStringList(codes_tires.personnels.begin(), codes_tires.personnels.end())
                               + QStringList{codes_tires.seconde_chance}
            << i;
    }
}

// Le nom, son code et son libellé ; aucun autre code : un joueur ne reçoit que le sien.
void TestCartes::une_carte_par_accuse()
{
    QFETCH(QString, pdf);
    QFETCH(QStringList, codes);
    QFETCH(int, index);
    const QString carte = CartesLues::texte_de_la_carte(pdf, index);
    // Codes are matched as whole space-separated words, so a code found only inside a longer word
    // does not count as present.
    const QStringList mots = carte.split(QLatin1Char(' '));
    QVERIFY2(mots.contains(QString::fromUtf8(roster[index].nom)), qPrintable(carte));
    QVERIFY2(mots.contains(codes[index]), qPrintable(carte));
    QVERIFY2(carte.contains(QStringLiteral("Code personnel")), qPrintable(carte));
    // Every other entry, the second-chance code included, must be absent from this card.
    for (int autre = 0; autre < codes.size(); ++autre)
        if (autre != index)
            QVERIFY2(!mots.contains(codes[autre]), qPrintable(carte));
}

void TestCartes::carte_de_la_seconde_chance_data()
{
    une_seule_page_data();
}

void TestCartes::carte_de_la_seconde_chance()
{
    QFETCH(QString, pdf);
    QFETCH(QStringList, codes);
    QFETCH(QString, seconde_chance);
    // The card after the nine accused, at index Jeu::nombre_accuses, is the second-chance card.
    const QString carte = CartesLues::texte_de_la_carte(pdf, Jeu::nombre_accuses);
    QVERIFY2(carte.contains(QStringLiteral("Code de la seconde chance")), qPrintable(carte));
    QVERIFY2(carte.split(QLatin1Char(' ')).contains(seconde_chance), qPrintable(carte));
    // Unlike the word checks above, this is a substring test: no personal code may appear on this
    // card even inside another word.
    for (const QString& code : codes)
        QVERIFY2(!carte.contains(code), qPrintable(carte));
}

void TestCartes::fichier_des_codes_abime_data()
{
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("defaut");
    const QByteArray en_regle = CodesSoiree::texte(CodesSoiree::codes_d_origine()).toUtf8();
    // Cutting at the last "Seconde" drops the second-chance line, leaving nine lines.
    QTest::newRow("une ligne en moins") << en_regle.left(en_regle.lastIndexOf("Seconde"))
                                        << "il manque des lignes (9 au lieu de dix)";
    // A capital letter is one of the characters a code may not contain.
    QTest::newRow("un code en capitales") << QByteArray(en_regle).replace("olive90", "OLIVE90")
                                          << "le code de Serpent contient « O » (ligne 8)";
}

// Aucune carte, l'ancienne effacée ; la construction continue, avertie de ce qui ne va pas.
void TestCartes::fichier_des_codes_abime()
{
    QFETCH(QByteArray, contenu);
    QFETCH(QString, defaut);
    QFile fichier(chemin_des_codes());
    QVERIFY(fichier.open(QIODevice::WriteOnly));
    QCOMPARE(fichier.write(contenu), qint64(contenu.size()));
    fichier.close();
    const QString pdf = maison.filePath(QStringLiteral("abime.pdf"));
    QFile ancien(pdf);
    QVERIFY(ancien.open(QIODevice::WriteOnly));
    // A stale PDF sits at the output path: after the run it must be gone, so no old cards are left
    // to print.
    ancien.write("cartes d'un tirage précédent");
    ancien.close();

    const Execution execution = ecrire_cartes(pdf);
    // Removed before any check, so a failing comparison still leaves the next row and test without
    // this broken file.
    QVERIFY(QFile::remove(chemin_des_codes()));
    // Exit status 0: the broken file only produces warnings and the build goes on.
    QCOMPARE(execution.code_de_sortie, 0);
    QVERIFY(!QFile::exists(pdf));
    QVERIFY2(execution.erreurs.contains(chemin_des_codes()), qPrintable(execution.erreurs));
    QVERIFY2(execution.erreurs.contains(defaut), qPrintable(execution.erreurs));
}

TEST_SORDANE_MAIN(TestCartes)
#include "test_cartes.moc"
