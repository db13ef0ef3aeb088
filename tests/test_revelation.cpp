// La soirée revécue à l'écran depuis la page de fin montre, diapositive par
// diapositive, les chiffres du rapport CSV ; elle se mène au clavier et à la
// souris, revient à la page de fin telle quelle, ne joue rien et ne change ni
// le rapport ni la sauvegarde.
#include "garde_messages.h"
#include "partie_courte.h"
#include "partie_exemple.h"
#include "soiree.h"

#include "accuse.h"
#include "diapositives.h"
#include "rapport.h"
#include "textes.h"

#include <QDate>
#include <QFileDialog>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>
#include <memory>

using namespace PartieCourte;

namespace {
const QString debut_vote_de = QStringLiteral("Vote de ");
const QString un_ecarte = QStringLiteral("L'accuse ecarte a l'issue de ce vote est : ");
const QString plusieurs_ecartes = QStringLiteral("Les accuses ecartes a l'issue de ce vote sont : ");
const QString premier_sauve = QStringLiteral("A l'issue des premiers votes le premier accuse sauve est : ");
const QString deuxieme_sauve = QStringLiteral("A l'issue du vote final le deuxieme accuse sauve est : ");
const QString titre_final = QStringLiteral("********** Vote final **********");

// Phrase du rapport sur le code de la seconde chance, et la phrase de l'écran qui lui répond.
struct PhraseDuCode {
    QString fin_csv;
    const QString* ecran;
};
const QList<PhraseDuCode> phrases_du_code = {
    {QStringLiteral(" a utilise le code de la seconde chance a bon escient et a donc ete rehabilite"), &Texte::rehabilite},
    {QStringLiteral(" a utilise le code de la seconde chance a mauvais escient et a donc ete ecarte"),
     &Texte::ecarte_par_le_code},
    {QStringLiteral(" a utilise le code de la seconde chance mais, comme il n'etait pas ecarte, cela n'a eu aucun effet"),
     &Texte::code_sans_effet}};

QString lire(const QString& chemin)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QTextStream(&fichier).readAll();
}

QByteArray octets(const QString& chemin)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

QString texte_de(const QWidget* diapositive, const QString& nom)
{
    const auto* label = diapositive->findChild<QLabel*>(nom);
    return label ? label->text() : QStringLiteral("(absent : %1)").arg(nom);
}

// Les cases d'une ligne du rapport, colonne d'un accusé par colonne.
QStringList cases(const QString& ligne)
{
    return ligne.split(QLatin1Char(';')).mid(1, Jeu::nombre_accuses);
}

// Ce que la diapositive d'un vote doit dire de son issue, lu dans le bloc du rapport.
QStringList issue_attendue(const QStringList& bloc)
{
    QStringList phrases;
    QStringList ecartes;
    QString code;
    for (const QString& ligne : bloc) {
        for (const PhraseDuCode& phrase : phrases_du_code)
            if (ligne.endsWith(phrase.fin_csv)) {
                const QString nom = ligne.mid(QStringLiteral("Pendant le vote, ").size()).chopped(phrase.fin_csv.size());
                if (phrase.ecran == &Texte::ecarte_par_le_code)
                    code = nom;
                else
                    phrases.append(phrase.ecran->arg(nom));
            }
        for (const QString& debut : {un_ecarte, plusieurs_ecartes})
            if (ligne.startsWith(debut))
                ecartes = ligne.mid(debut.size()).split(Texte::separateur_noms);
    }
    if (!code.isEmpty()) {
        ecartes.removeOne(code);
        phrases.append(Texte::ecarte_par_le_code.arg(code));
    }
    phrases.append(Texte::ecarte_par_le_vote.arg(ecartes.join(Texte::separateur_noms)));
    return phrases;
}

// Une diapositive de vote entière contre le bloc du vote dans le rapport : la
// cible de chaque votant, les voix reçues, les déjà écartés en gris, l'issue.
void comparer_vote(const QWidget* diapositive, const QStringList& bloc, const QStringList& noms)
{
    QVERIFY(diapositive);
    QVERIFY(bloc.size() > 14);
    QCOMPARE(texte_de(diapositive, QStringLiteral("titre_diapositive")), Texte::titre_vote.arg(bloc[0].split(' ')[2]));
    const QStringList statut = cases(bloc[3]);
    for (int votant = 0; votant < Jeu::nombre_accuses; ++votant) {
        const QString& ligne = bloc[4 + votant];
        QVERIFY(ligne.startsWith(debut_vote_de + noms[votant]));
        QCOMPARE(texte_de(diapositive, QStringLiteral("vise_%1").arg(votant)), noms[ligne.count(QLatin1Char(';')) - 1]);
    }
    const QStringList totaux = cases(bloc[13]);
    for (int accuse = 0; accuse < Jeu::nombre_accuses; ++accuse) {
        const auto* voix = diapositive->findChild<QLabel*>(QStringLiteral("voix_%1").arg(accuse));
        QVERIFY(voix);
        QCOMPARE(voix->text(), totaux[accuse]);
        QCOMPARE(voix->property("style").toString() == QLatin1String("diapositive_ecarte"), !statut[accuse].isEmpty());
    }
    const QStringList attendues = issue_attendue(bloc);
    QStringList montrees;
    for (int i = 0; diapositive->findChild<QLabel*>(QStringLiteral("issue_%1").arg(i)); ++i)
        montrees.append(texte_de(diapositive, QStringLiteral("issue_%1").arg(i)));
    QCOMPARE(montrees, attendues);
}

// La diapositive du vote final contre le tableau final du rapport : chaque place,
// chaque pénalité (en orange), les points.
void comparer_vote_final(const QWidget* diapositive, const QStringList& lignes)
{
    QVERIFY(diapositive);
    const int titre = lignes.indexOf(titre_final);
    QVERIFY(titre > 0);
    for (int votant = 0; votant < Jeu::nombre_accuses; ++votant) {
        const QStringList places = cases(lignes[titre + 4 + votant]);
        for (int accuse = 0; accuse < Jeu::nombre_accuses; ++accuse) {
            const auto* place = diapositive->findChild<QLabel*>(QStringLiteral("place_%1_%2").arg(votant).arg(accuse));
            QVERIFY(place);
            QCOMPARE(place->text(), places[accuse]);
            const bool penalite = votant == accuse && places[accuse] == QString::number(Jeu::penalite_abstention_finale);
            QCOMPARE(place->property("style").toString() == QLatin1String("diapositive_penalite"), penalite);
        }
    }
    const QStringList points = cases(lignes[titre + 13]);
    for (int accuse = 0; accuse < Jeu::nombre_accuses; ++accuse)
        QCOMPARE(texte_de(diapositive, QStringLiteral("points_%1").arg(accuse)), points[accuse]);
}

void comparer_sauves(const QWidget* diapositive, const QStringList& lignes)
{
    QVERIFY(diapositive);
    const QStringList premier = lignes.filter(premier_sauve);
    QCOMPARE(premier.size(), 1);
    QCOMPARE(texte_de(diapositive, QStringLiteral("premier_sauve")), premier[0].mid(premier_sauve.size()));
    QVERIFY(lignes.last().startsWith(deuxieme_sauve));
    QCOMPARE(texte_de(diapositive, QStringLiteral("deuxieme_sauve")), lignes.last().mid(deuxieme_sauve.size()));
}

// Chaque diapositive, entière, contre le rapport de la même partie.
void comparer_au_rapport(const std::function<const QWidget*(int)>& diapositive, int numero_vote,
                         const QString& rapport, const QStringList& noms)
{
    const QStringList lignes = rapport.split(QLatin1Char('\n'));
    QCOMPARE(Diapositives::nombre(numero_vote), numero_vote + 2);
    for (int numero = 1; numero <= numero_vote; ++numero)
        ETAPE(comparer_vote(diapositive(numero - 1),
                            Soiree::bloc_du_rapport(lignes, QStringLiteral("********** Vote %1 **********").arg(numero)),
                            noms));
    ETAPE(comparer_vote_final(diapositive(numero_vote), lignes));
    comparer_sauves(diapositive(numero_vote + 1), lignes);
}
}

class TestRevelation : public QObject
{
    Q_OBJECT

private slots:
    void partie_exemple_comme_le_rapport();
    void partie_jouee_data();
    void partie_jouee();
    void navigation();
    void echap_garde_sa_boite_hors_de_la_revelation();

private:
    MainWindow& fenetre() { return soiree->fenetre(); }
    QWidget* diapositive() const { return soiree->widget<QWidget>("diapositive"); }
    QString titre() const { return soiree->label("titre_diapositive")->text(); }
    bool entiere() const;
    void touche(Qt::Key cle) { QTest::keyClick(&soiree->fenetre(), cle); }
    QStringList noms() const;

    std::unique_ptr<Soiree> soiree;
    QTemporaryDir dossier;
};

bool TestRevelation::entiere() const
{
    const QLabel* dernier = soiree->label("vise_8");
    const QLabel* place = soiree->label("place_8_8");
    return (!dernier || dernier->isVisible()) && (!place || place->isVisible());
}

QStringList TestRevelation::noms() const
{
    QStringList resultat;
    for (const Accuse* accuse : soiree->fenetre().get_accuses())
        resultat.append(accuse->get_nom());
    return resultat;
}

// La partie d'exemple, menée fiche par fiche : votes finaux avec places et
// pénalités, réhabilitation au vote 5.
void TestRevelation::partie_exemple_comme_le_rapport()
{
    const PartieExemple partie;
    QStringList noms;
    for (const Accuse* accuse : partie.accuses)
        noms.append(accuse->get_nom());
    std::unique_ptr<QWidget> courante;
    const auto diapositive = [&](int index) {
        courante.reset(Diapositives::construire(partie.accuses, partie.numero_vote, index,
                                                Diapositives::etapes(partie.numero_vote, index)));
        return courante.get();
    };
    comparer_au_rapport(diapositive, partie.numero_vote,
                        Rapport::texte(partie.accuses, partie.numero_vote, QDate::currentDate()), noms);
}

void TestRevelation::partie_jouee_data()
{
    QTest::addColumn<int>("vote_du_code");
    QTest::addColumn<bool>("utilisateur_ecarte");
    QTest::addColumn<int>("votes_tenus");
    QTest::newRow("réhabilitation au vote 6") << 6 << true << 9;
    QTest::newRow("le code écarte son utilisateur au vote 3") << 3 << false << 7;
}

// Une partie du mode test jusqu'à la page de fin, puis « Revivre la soirée » :
// chaque diapositive, menée à l'espace, dit les chiffres du rapport ; Échap
// ramène à la page de fin, d'où le rapport s'enregistre tel qu'avant, et la
// sauvegarde n'a pas bougé. Aucun son n'est parti pendant la soirée revécue.
void TestRevelation::partie_jouee()
{
    QFETCH(int, vote_du_code);
    QFETCH(bool, utilisateur_ecarte);
    QFETCH(int, votes_tenus);
    // Une seule soirée à la fois : la précédente part avant que la suivante ne commence.
    soiree.reset();
    soiree = std::make_unique<Soiree>();
    QVERIFY(commencer(*soiree));
    const QList<int> vote_1 = {Chacal, Cafard, Cafard, abstention, Rat, Cafard, Cafard, Rat, abstention};
    const QList<int> vote_2 = {Chien, Chien, Vautour, Chien, abstention, Vautour, Chien, Chien, Chien};
    QVERIFY(jouer_vote(*soiree, vote_1));
    QVERIFY(jouer_vote(*soiree, vote_2));
    while (fenetre().get_numero_vote() < vote_du_code)
        QVERIFY(jouer_vote(*soiree, {}));
    int utilisateur = -1;
    for (const Accuse* accuse : fenetre().get_accuses())
        if (accuse->get_ecarte() == utilisateur_ecarte)
            utilisateur = accuse->get_index();
    utiliser_code_seconde_chance(*soiree, utilisateur);
    QVERIFY(jouer_jusqu_au_vote_final(*soiree, {}));
    QVERIFY(finir(*soiree));
    QCOMPARE(fenetre().get_numero_vote(), votes_tenus);

    const QDate date = QDate::currentDate();
    const QString rapport_avant = Rapport::texte(fenetre().get_accuses(), votes_tenus, date);
    const QByteArray sauvegarde_avant = octets(fenetre().get_chemin_sauvegarde());
    QVERIFY(!sauvegarde_avant.isEmpty());
    const double ouverture = soiree->maintenant();

    soiree->bouton("bouton_revivre")->click();
    QCOMPARE(soiree->page(), Page::revelation);
    // Chaque diapositive est lue à l'écran, entière, avant de passer à la suivante.
    int courante = 0;
    const auto aller_a = [&](int index) -> const QWidget* {
        for (; courante < index; ++courante) {
            touche(Qt::Key_Space);
            touche(Qt::Key_Space);
        }
        if (!entiere())
            touche(Qt::Key_Space);
        return entiere() ? diapositive() : nullptr;
    };
    ETAPE(comparer_au_rapport(aller_a, votes_tenus, rapport_avant, noms()));
    QVERIFY(soiree->bouton("bouton_fin_revelation")->isVisible());
    touche(Qt::Key_Escape);
    QCOMPARE(soiree->page(), Page::fin);
    QVERIFY(soiree->noms_des_sons_depuis(ouverture).isEmpty());

    const QString chemin = dossier.filePath(QStringLiteral("rapport_%1.csv").arg(vote_du_code));
    Soiree::repondre<QFileDialog>([&](QFileDialog* dialogue) { Soiree::taper_chemin(dialogue, chemin); });
    soiree->bouton("bouton_rapport")->click();
    QCOMPARE(lire(chemin), rapport_avant);
    QCOMPARE(octets(fenetre().get_chemin_sauvegarde()), sauvegarde_avant);
}

// Sur la partie jouée restée à la page de fin : la première diapositive se
// dévoile seule ; espace, flèche droite ou clic avancent (une diapositive
// encore en train de se dévoiler se montre d'abord entière) ; flèche gauche
// recule sur une diapositive entière ; S et Entrée ne font rien ; Échap et le
// bouton de la dernière ramènent à la page de fin, ses trois boutons en place.
void TestRevelation::navigation()
{
    QVERIFY(soiree && soiree->page() == Page::fin);
    const double ouverture = soiree->maintenant();
    soiree->bouton("bouton_revivre")->click();
    QCOMPARE(soiree->page(), Page::revelation);
    QCOMPARE(titre(), Texte::titre_vote.arg(1));
    QVERIFY(soiree->attendre([&] { return soiree->label("issue_0")->isVisible(); }, limite_attente_ms));
    QVERIFY(entiere());
    QVERIFY(!soiree->bouton("bouton_fin_revelation")->isVisible());

    touche(Qt::Key_Space);
    QCOMPARE(titre(), Texte::titre_vote.arg(2));
    QVERIFY(!soiree->label("vise_0")->isVisible());
    touche(Qt::Key_Right);
    QCOMPARE(titre(), Texte::titre_vote.arg(2));
    QVERIFY(entiere());
    QTest::mouseClick(soiree->widget<QWidget>("cadre_diapositive"), Qt::LeftButton);
    QCOMPARE(titre(), Texte::titre_vote.arg(3));
    touche(Qt::Key_Left);
    QCOMPARE(titre(), Texte::titre_vote.arg(2));
    QVERIFY(entiere());
    touche(Qt::Key_Left);
    touche(Qt::Key_Left);
    QCOMPARE(titre(), Texte::titre_vote.arg(1));

    const int kiosque = soiree->sous_page();
    for (Qt::Key cle : {Qt::Key_S, Qt::Key_Return}) {
        touche(cle);
        QCOMPARE(soiree->page(), Page::revelation);
        QCOMPARE(titre(), Texte::titre_vote.arg(1));
        QCOMPARE(soiree->sous_page(), kiosque);
    }
    touche(Qt::Key_Escape);
    QCOMPARE(soiree->page(), Page::fin);
    for (const char* bouton : {"bouton_rapport", "bouton_revivre", "bouton_quitter"})
        QVERIFY(soiree->bouton(bouton)->isVisible());

    // Rouverte, elle reprend au premier vote ; la dernière diapositive a son bouton de retour.
    soiree->bouton("bouton_revivre")->click();
    QCOMPARE(titre(), Texte::titre_vote.arg(1));
    const int derniere = Diapositives::nombre(fenetre().get_numero_vote()) - 1;
    for (int index = 0; index < 2 * derniere + 2; ++index)
        touche(Qt::Key_Space);
    QCOMPARE(titre(), Texte::deux_sauves);
    QVERIFY(soiree->bouton("bouton_fin_revelation")->isVisible());
    touche(Qt::Key_Space);
    QCOMPARE(titre(), Texte::deux_sauves);
    QTest::mouseClick(soiree->bouton("bouton_fin_revelation"), Qt::LeftButton);
    QCOMPARE(soiree->page(), Page::fin);
    QVERIFY(soiree->noms_des_sons_depuis(ouverture).isEmpty());
}

// Hors de la soirée revécue, Échap ouvre toujours la boîte « Quitter ».
void TestRevelation::echap_garde_sa_boite_hors_de_la_revelation()
{
    QVERIFY(soiree && soiree->page() == Page::fin);
    QString question;
    Soiree::repondre<QMessageBox>([&](QMessageBox* boite) {
        question = boite->text();
        boite->button(QMessageBox::No)->click();
    });
    touche(Qt::Key_Escape);
    QCOMPARE(question, Texte::quitter_question);
    QCOMPARE(soiree->page(), Page::fin);
}

TEST_SORDANE_MAIN(TestRevelation)
#include "test_revelation.moc"
