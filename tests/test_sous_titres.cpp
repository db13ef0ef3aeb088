// Sous-titres allumés, chaque phrase dite par le maître du jeu s'affiche au bas de l'écran à son heure et s'en va avec son enregistrement, les sons sans paroles entre crochets quand personne ne parle ; éteints, rien ne s'affiche ni ne bouge ; le réglage est gardé d'un lancement à l'autre.
#include "partie_courte.h"
#include "soiree.h"

#include "demarrage.h"
#include "fenetre_options.h"
#include "garde_messages.h"
#include "sous_titres.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QtTest>

namespace {
using namespace PartieCourte;

// Ce que le bandeau montrait à un instant du jeu : à chaque changement de
// sous-titre, et à chaque son lancé (son chemin dans « son »).
struct Releve {
    double instant;
    QString son;
    QString texte;
    bool visible;
};

const QString dossier_sons = QStringLiteral(":/Sons/");
const QString fichier_reglages = QStringLiteral("le_sordane.conf");
// Un sous-titre de bruit n'est attendu que s'il ne croise aucune parole dans ce délai.
constexpr double parole_proche_s = 0.5;
constexpr double ms_par_seconde = 1000.0;
// Au moins 3 % de la hauteur de l'écran par ligne, deux lignes au plus.
constexpr double part_de_l_ecran_par_ligne = 0.03;
constexpr int lignes_max = 2;

QString chemin_reglages()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QLatin1Char('/') + fichier_reglages;
}
}

class TestSousTitres : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void lecture_des_temps_data();
    void lecture_des_temps();
    void chaque_son_joue_a_ses_sous_titres();
    void eteints_par_defaut_et_gardes_d_un_lancement_a_l_autre();
    void la_case_des_options_les_allume_et_les_eteint();
    void soiree_sous_titree();
    void soiree_sans_sous_titres();
    void allumes_ou_eteints_en_pleine_phrase();
    void bandeau_lisible_sans_clic_ni_focus();

private:
    static void noter(QtMsgType type, const QMessageLogContext& contexte, const QString& message);
    QLabel* bandeau() const { return soiree->label("label_sous_titres"); }
    void jouer_la_soiree();
    void verifier_les_phrases(const Releve& son, const QVector<PhraseSousTitree>& phrases);
    bool parole_entendue(double debut, double fin) const;
    QList<Releve> sons() const;
    QList<Releve> affichages() const;

    static TestSousTitres* courant;
    QtMessageHandler precedent = nullptr;
    std::unique_ptr<Soiree> soiree;
    QList<Releve> releves;
    // Fin de la musique du présentateur, qui joue encore sur la page de fin.
    double fin_musique = 0;
};

TestSousTitres* TestSousTitres::courant = nullptr;

void TestSousTitres::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    Demarrage::charger_polices();
    Demarrage::appliquer_feuille_de_style(*qApp);
}

// Chaque cas part de réglages vierges, ceux du mode test de Qt, jamais ceux de l'organisateur.
void TestSousTitres::init()
{
    QVERIFY(chemin_reglages().contains(QLatin1String(".qttest")));
    QFile::remove(chemin_reglages());
    soiree = std::make_unique<Soiree>();
    QLoggingCategory::setFilterRules(QStringLiteral("le_sordane.sons.debug=true\nle_sordane.sous_titres.debug=true"));
    releves.clear();
    courant = this;
    precedent = qInstallMessageHandler(&TestSousTitres::noter);
}

void TestSousTitres::cleanup()
{
    qInstallMessageHandler(precedent);
    courant = nullptr;
    soiree.reset();
    QFile::remove(chemin_reglages());
}

void TestSousTitres::noter(QtMsgType type, const QMessageLogContext& contexte, const QString& message)
{
    TestSousTitres* test = courant;
    const bool son = qstrcmp(contexte.category, "le_sordane.sons") == 0;
    if (son || qstrcmp(contexte.category, "le_sordane.sous_titres") == 0) {
        const QLabel* bandeau = test->bandeau();
        test->releves.append({test->soiree->maintenant(), son ? message : QString(), bandeau->text(),
                              bandeau->isVisible()});
    }
    test->precedent(type, contexte, message);
}

QList<Releve> TestSousTitres::sons() const
{
    QList<Releve> resultat;
    for (const Releve& releve : releves)
        if (!releve.son.isEmpty())
            resultat.append(releve);
    return resultat;
}

QList<Releve> TestSousTitres::affichages() const
{
    QList<Releve> resultat;
    for (const Releve& releve : releves)
        if (releve.son.isEmpty())
            resultat.append(releve);
    return resultat;
}

void TestSousTitres::lecture_des_temps_data()
{
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<int>("nombre");
    QTest::addColumn<int>("debut_ms");
    QTest::addColumn<int>("fin_ms");
    QTest::addColumn<QString>("texte");
    QTest::newRow("phrase") << QByteArray("0.250 1.5\tLe vote est terminé.\n") << 1 << 250 << 1500
                            << QStringLiteral("Le vote est terminé.");
    QTest::newRow("commentaires") << QByteArray("# début fin\n# écrit par l'outil\n2 3.001\t[Jingle]\n") << 1
                                  << 2000 << 3001 << QStringLiteral("[Jingle]");
    QTest::newRow("ligne sans tabulation") << QByteArray("1 2 Rat\n0 1\tChien") << 1 << 0 << 1000
                                           << QStringLiteral("Chien");
    QTest::newRow("vide") << QByteArray() << 0 << 0 << 0 << QString();
}

void TestSousTitres::lecture_des_temps()
{
    QFETCH(QByteArray, contenu);
    QFETCH(int, nombre);
    QFETCH(int, debut_ms);
    QFETCH(int, fin_ms);
    QFETCH(QString, texte);
    const QVector<PhraseSousTitree> phrases = SousTitres::lire_temps(contenu);
    QCOMPARE(phrases.size(), nombre);
    if (nombre == 0)
        return;
    QCOMPARE(phrases.last().debut_ms, debut_ms);
    QCOMPARE(phrases.last().fin_ms, fin_ms);
    QCOMPARE(phrases.last().texte, texte);
}

// Le programme joue tous les sons de :/Sons ; chacun a des phrases dans l'ordre, qui tiennent dans sa durée.
void TestSousTitres::chaque_son_joue_a_ses_sous_titres()
{
    int nombre = 0;
    QDirIterator fichiers(dossier_sons, QDir::Files, QDirIterator::Subdirectories);
    while (fichiers.hasNext()) {
        const QString son = fichiers.next();
        const QVector<PhraseSousTitree> phrases = SousTitres::phrases_du_son(son);
        QVERIFY2(!phrases.isEmpty(), qPrintable(son + QStringLiteral(" sans sous-titres : tools/sons/temps_des_phrases.sh")));
        int fin_precedente = 0;
        for (const PhraseSousTitree& phrase : phrases) {
            QVERIFY2(!phrase.texte.isEmpty() && phrase.debut_ms >= fin_precedente && phrase.fin_ms > phrase.debut_ms,
                     qPrintable(son + QStringLiteral(" : ") + phrase.texte));
            fin_precedente = phrase.fin_ms;
        }
        const bool bruit = son.endsWith(QLatin1String("Sonnerie.wav")) || son.contains(QLatin1String("/Jingle"));
        QCOMPARE(SousTitres::est_un_bruit(phrases.first().texte), bruit);
        ++nombre;
    }
    QCOMPARE(nombre, 38);
}

void TestSousTitres::eteints_par_defaut_et_gardes_d_un_lancement_a_l_autre()
{
    QVERIFY(!soiree->fenetre().get_sous_titres());
    QVERIFY(!bandeau()->isVisible());
    soiree->fenetre().set_sous_titres(true);
    QVERIFY(bandeau()->isVisible());
    QVERIFY(QFile::exists(chemin_reglages()));
    for (const bool actifs : {true, false}) {
        soiree.reset();
        soiree = std::make_unique<Soiree>();
        QCOMPARE(soiree->fenetre().get_sous_titres(), actifs);
        QCOMPARE(bandeau()->isVisible(), actifs);
        soiree->fenetre().set_sous_titres(false);
    }
}

// Derrière le code admin, comme les autres réglages.
void TestSousTitres::la_case_des_options_les_allume_et_les_eteint()
{
    for (const bool actifs : {true, false}) {
        Fenetre_options options(&soiree->fenetre());
        auto* case_sous_titres = options.findChild<QCheckBox*>(QStringLiteral("case_sous_titres"));
        QCOMPARE(case_sous_titres->isChecked(), !actifs);
        QVERIFY(!case_sous_titres->isVisibleTo(&options));
        options.findChild<QLineEdit*>(QStringLiteral("ligne_code_admin"))->setText(QStringLiteral("margot"));
        options.findChild<QPushButton*>(QStringLiteral("bouton_ok_code_admin"))->click();
        QVERIFY(case_sous_titres->isVisibleTo(&options));
        case_sous_titres->click();
        QCOMPARE(soiree->fenetre().get_sous_titres(), actifs);
    }
}

void TestSousTitres::jouer_la_soiree()
{
    ETAPE(QVERIFY(commencer(*soiree)));
    ETAPE(QVERIFY(jouer_jusqu_au_vote_final(*soiree, {})));
    ETAPE(QVERIFY(finir(*soiree)));
    const Releve musique = sons().last();
    QCOMPARE(musique.son, QStringLiteral(":/Sons/Explications_generales/Jingleetmusique.wav"));
    fin_musique = musique.instant + SousTitres::phrases_du_son(musique.son).last().fin_ms / ms_par_seconde;
    // Le bandeau vidé se guette : sur une machine chargée, il peut l'être après la marge.
    ETAPE(QVERIFY(soiree->attendre(
        [&] { return soiree->maintenant() > fin_musique + tolerance_s && bandeau()->text().isEmpty(); },
        limite_attente_ms)));
}

bool TestSousTitres::parole_entendue(double debut, double fin) const
{
    for (const Releve& son : sons()) {
        const QVector<PhraseSousTitree> phrases = SousTitres::phrases_du_son(son.son);
        if (SousTitres::est_un_bruit(phrases.first().texte))
            continue;
        if (son.instant + phrases.first().debut_ms / ms_par_seconde < fin &&
            son.instant + phrases.last().fin_ms / ms_par_seconde > debut)
            return true;
    }
    return false;
}

// Chaque phrase paraît à son heure, dans l'ordre ; la dernière s'en va avec l'enregistrement.
void TestSousTitres::verifier_les_phrases(const Releve& son, const QVector<PhraseSousTitree>& phrases)
{
    const QList<Releve> vus = affichages();
    int suivant = 0;
    while (suivant < vus.size() && vus[suivant].instant < son.instant)
        ++suivant;
    for (const PhraseSousTitree& phrase : phrases) {
        while (suivant < vus.size() && vus[suivant].texte != phrase.texte)
            ++suivant;
        QVERIFY2(suivant < vus.size(), qPrintable(son.son + QStringLiteral(" : « ") + phrase.texte +
                                                  QStringLiteral(" » jamais affichée, ou pas dans l'ordre")));
        QVERIFY(vus[suivant].visible);
        VERIFIER_ECART(*soiree, son.instant, vus[suivant].instant, phrase.debut_ms / ms_par_seconde);
        ++suivant;
    }
    QVERIFY2(suivant < vus.size(), qPrintable(son.son + QStringLiteral(" : le dernier sous-titre reste")));
    const double fin = son.instant + phrases.last().fin_ms / ms_par_seconde;
    QVERIFY2(vus[suivant].instant < fin + tolerance_s + 2 * soiree->retard_max(son.instant, vus[suivant].instant),
             qPrintable(son.son + QStringLiteral(" : le dernier sous-titre reste après l'enregistrement")));
}

void TestSousTitres::soiree_sous_titree()
{
    soiree->fenetre().set_sous_titres(true);
    ETAPE(jouer_la_soiree());
    int paroles = 0;
    int bruits = 0;
    for (const Releve& son : sons()) {
        const QVector<PhraseSousTitree> phrases = SousTitres::phrases_du_son(son.son);
        if (!SousTitres::est_un_bruit(phrases.first().texte)) {
            ETAPE(verifier_les_phrases(son, phrases));
            ++paroles;
            continue;
        }
        // La sonnerie part avec l'introduction : la parole l'emporte.
        if (parole_entendue(son.instant, son.instant + parole_proche_s))
            continue;
        const QList<Releve> vus = affichages();
        const auto vu = std::find_if(vus.begin(), vus.end(), [&](const Releve& releve) {
            return releve.instant >= son.instant && releve.texte == phrases.first().texte;
        });
        QVERIFY2(vu != vus.end(), qPrintable(phrases.first().texte + QStringLiteral(" jamais affiché")));
        VERIFIER_ECART(*soiree, son.instant, vu->instant, 0.0);
        ++bruits;
    }
    // Une soirée de test : neuf accusés, huit votes ordinaires et le vote final.
    QVERIFY2(paroles > 40 && bruits > 15, qPrintable(QStringLiteral("%1 paroles, %2 bruits").arg(paroles).arg(bruits)));
    // Le bandeau reste à sa place, vidé avec la fin de la musique.
    QVERIFY(bandeau()->isVisible());
    const Releve vide = affichages().last();
    QCOMPARE(vide.texte, QString());
    VERIFIER_ECART(*soiree, fin_musique, vide.instant, 0.0);
}

void TestSousTitres::soiree_sans_sous_titres()
{
    const QRect pile = soiree->widget<QWidget>("stackedWidget")->geometry();
    ETAPE(jouer_la_soiree());
    QVERIFY(sons().size() > 50);
    for (const Releve& releve : qAsConst(releves))
        QVERIFY2(!releve.visible && releve.texte.isEmpty(), qPrintable(releve.son + QStringLiteral(" : ") + releve.texte));
    // Les pages gardent toute leur place.
    QCOMPARE(soiree->widget<QWidget>("stackedWidget")->geometry(), pile);
}

// Allumés au milieu d'une annonce, ils montrent la phrase qu'on entend ; éteints, ils disparaissent aussitôt.
void TestSousTitres::allumes_ou_eteints_en_pleine_phrase()
{
    const QRect pile = soiree->widget<QWidget>("stackedWidget")->geometry();
    const QVector<PhraseSousTitree> introduction =
        SousTitres::phrases_du_son(QStringLiteral(":/Sons/Explications_generales/Jeumeurtrierintroduction.wav"));
    // La plus longue phrase, pour qu'une machine chargée allume encore pendant qu'on l'entend.
    int longue = 0;
    for (int i = 0; i + 1 < introduction.size(); ++i)
        if (introduction[i].fin_ms - introduction[i].debut_ms > introduction[longue].fin_ms - introduction[longue].debut_ms)
            longue = i;
    QString allume;
    bool place_faite = false;
    int vus_a_l_allumage = -1;
    int vus_a_l_extinction = -1;
    // Le bouton ne rend la main qu'au premier vote : les gestes sont programmés avant.
    QTimer::singleShot(introduction[longue].debut_ms + 1000, [&] {
        QVERIFY(affichages().isEmpty());
        soiree->fenetre().set_sous_titres(true);
        allume = bandeau()->isVisible() ? bandeau()->text() : QString();
        place_faite = soiree->widget<QWidget>("stackedWidget")->height() < pile.height();
        vus_a_l_allumage = affichages().size();
        soiree->attendre([&] { return affichages().size() > vus_a_l_allumage; }, limite_attente_ms);
        soiree->fenetre().set_sous_titres(false);
        QVERIFY(!bandeau()->isVisible());
        QCOMPARE(bandeau()->text(), QString());
        vus_a_l_extinction = affichages().size();
    });
    soiree->bouton("bouton_test")->click();
    QVERIFY(soiree->attendre_page(Page::intervote, limite_attente_ms));
    // Le bandeau montre aussitôt la phrase qu'on entend (le départ du son, sur une
    // machine chargée, peut suivre le clic de quelques secondes de jeu), puis la suivante.
    int entendue = 0;
    while (entendue + 1 < introduction.size() && introduction[entendue].texte != allume)
        ++entendue;
    QVERIFY2(entendue > 0 && entendue + 1 < introduction.size(), qPrintable(allume));
    QVERIFY(place_faite);
    // Toute phrase affichée est notée, même deux dans le même passage de la boucle.
    QVERIFY(vus_a_l_allumage > 0 && vus_a_l_extinction > vus_a_l_allumage);
    QCOMPARE(affichages()[vus_a_l_allumage].texte, introduction[entendue + 1].texte);
    // L'extinction efface le bandeau, puis plus rien ne s'affiche.
    QCOMPARE(affichages().size(), vus_a_l_extinction);
    QCOMPARE(affichages().last().texte, QString());
    QCOMPARE(soiree->widget<QWidget>("stackedWidget")->geometry(), pile);
}

// Le bandeau se lit du fond de la salle, tient chaque phrase en deux lignes, ne
// prend ni le focus du bulletin ni les clics.
void TestSousTitres::bandeau_lisible_sans_clic_ni_focus()
{
    MainWindow& fenetre = soiree->fenetre();
    fenetre.resize(Conception::largeur_ecran, Conception::hauteur_ecran);
    fenetre.set_sous_titres(true);
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QLabel* bande = bandeau();
    QVERIFY(bande->fontMetrics().lineSpacing() >= part_de_l_ecran_par_ligne * Conception::hauteur_ecran);
    QDirIterator fichiers(dossier_sons, QDir::Files, QDirIterator::Subdirectories);
    while (fichiers.hasNext())
        for (const PhraseSousTitree& phrase : SousTitres::phrases_du_son(fichiers.next())) {
            const QRect besoin = bande->fontMetrics().boundingRect(bande->contentsRect(),
                                                                   int(bande->alignment()) | Qt::TextWordWrap, phrase.texte);
            QVERIFY2(bande->contentsRect().contains(besoin) &&
                         qRound(besoin.height() / double(bande->fontMetrics().lineSpacing())) <= lignes_max,
                     qPrintable(QStringLiteral("%1 : %2×%3 px pour %4×%5, ligne %6").arg(phrase.texte).arg(besoin.width()).arg(besoin.height()).arg(bande->contentsRect().width()).arg(bande->contentsRect().height()).arg(bande->fontMetrics().lineSpacing())));
        }

    QCOMPARE(bande->focusPolicy(), Qt::NoFocus);
    QVERIFY(bande->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(fenetre.childAt(bande->mapTo(&fenetre, bande->rect().center())) != bande);
    // Au kiosque, la tabulation fait le tour de la page sans jamais passer par le bandeau.
    soiree->widget<QStackedWidget>("stackedWidget")->setCurrentIndex(Page::intervote);
    soiree->widget<QStackedWidget>("stackedWidget_intervote")->setCurrentIndex(SousPage::code_vote);
    fenetre.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fenetre));
    soiree->widget<QLineEdit>("ligne_code")->setFocus();
    QSet<QWidget*> parcourus;
    for (int pas = 0; pas < Jeu::nombre_accuses * 4; ++pas) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() && QApplication::focusWidget() != bande);
        parcourus.insert(QApplication::focusWidget());
    }
    QVERIFY(parcourus.size() > 1);
}

TEST_SORDANE_MAIN(TestSousTitres)
#include "test_sous_titres.moc"
