/*
 * Builds each slide of the evening's recap as a new widget tree, reading every figure from
 * Releves. construire picks the kind of slide from its position: positions below numero_vote are
 * the ordinary votes, numero_vote is the final vote, and the next one shows the two saved accused.
 * Each builder creates every label at every step and only toggles visibility from the number of
 * steps shown, so a caller can rebuild the slide at the next step and see it fill in place. Rows
 * and columns follow each accused's get_index, shifted by one for the header row or the name
 * column.
 */
#include "diapositives.h"

#include "accuse.h"
#include "constantes.h"
#include "releves.h"
#include "textes.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QVariant>

// L'aspect vient de la feuille de style, par la propriété "style" de chaque widget.

namespace {
// Pixels of bar width per vote received: a bar for 3 votes is 180 wide.
constexpr int largeur_par_voix = 60;
constexpr int hauteur_barre = 34;
constexpr int espace_colonnes = 120;
constexpr int marge_nom_votant = 16;
// Une étape par votant, puis une pour l'issue (vote ordinaire) ou les points (vote final).
constexpr int etapes_vote = Jeu::nombre_accuses + 1;

// Values of the "style" property that the style sheet matches; every label and bar takes one of
// them.
const char* const titre = "diapositive_titre";
const char* const section = "diapositive_section";
const char* const texte = "diapositive_texte";
const char* const grise = "diapositive_ecarte";
const char* const abstention = "diapositive_abstention";
const char* const issue = "diapositive_issue";
const char* const sauve = "diapositive_sauve";
const char* const case_place = "diapositive_case";
const char* const case_penalite = "diapositive_penalite";
const char* const barre = "diapositive_barre";
const char* const barre_grise = "diapositive_barre_ecarte";

// The label has no parent here; once its layout is installed on the slide widget, Qt reparents it
// there.
QLabel* etiquette(const QString& contenu, const char* style, const QString& nom = QString())
{
    auto* label = new QLabel(contenu);
    label->setProperty("style", QString::fromLatin1(style));
    label->setObjectName(nom);
    return label;
}

// Une case qui attend son étape garde sa place : rien ne bouge quand elle paraît.
void montrer_a_l_etape(QWidget* widget, bool montre)
{
    QSizePolicy politique = widget->sizePolicy();
    politique.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(politique);
    // Visibility is the only thing that varies with the step: the same cells exist at every step.
    widget->setVisible(montre);
}

// Qui a voté contre qui, votant par votant ; une abstention vise le votant lui-même.
QGridLayout* grille_des_votes(const QList<Accuse*>& accuses, int numero, int votants_montres)
{
    // Row 0 holds the heading across the four columns, so voter rows start at 1.
    auto* grille = new QGridLayout;
    grille->addWidget(etiquette(Texte::qui_contre_qui, section), 0, 0, 1, 4);
    for (const Accuse* votant : accuses) {
        const int ligne = votant->get_index() + 1;
        const bool soi_meme = Releves::contre_soi_meme(votant, numero);
        // The target is looked up by position in accuses, so the list is taken to be in get_index
        // order; for an abstention it is the voter himself.
        const Accuse* vise = accuses[Releves::vise(votant, numero)];
        // Voter, grey "against", target named vise_<voter index>, then the no-ballot note, whose
        // text stays empty unless the voter abstained.
        const QList<QLabel*> cases = {
            etiquette(votant->get_nom(), texte),
            etiquette(Texte::contre, grise),
            etiquette(vise->get_nom(), soi_meme ? abstention : texte,
                      QStringLiteral("vise_%1").arg(votant->get_index())),
            etiquette(soi_meme ? Texte::sans_bulletin : QString(), abstention)};
        for (int colonne = 0; colonne < cases.size(); ++colonne) {
            grille->addWidget(cases[colonne], ligne, colonne);
            // Voter k shows once more than k steps are shown: at step 2, voters 0 and 1.
            montrer_a_l_etape(cases[colonne], votant->get_index() < votants_montres);
        }
    }
    return grille;
}

// Les voix reçues en barres qui grandissent à chaque votant dévoilé ; une fois
// tous dévoilés, le chiffre est celui du relevé. Les déjà écartés sont en gris.
QGridLayout* barres_des_voix(const QList<Accuse*>& accuses, int numero, int votants_montres)
{
    const QList<bool> ecartes = Releves::ecartes_avant_le_vote(accuses, numero);
    auto* grille = new QGridLayout;
    grille->addWidget(etiquette(Texte::voix_recues, section), 0, 0, 1, 3);
    for (const Accuse* accuse : accuses) {
        // During the reveal, only voters already shown are counted: with votants_montres at 2,
        // only the ballots of voters 0 and 1 add to the bars.
        int voix = 0;
        for (const Accuse* votant : accuses)
            if (votant->get_index() < votants_montres && Releves::vise(votant, numero) == accuse->get_index())
                ++voix;
        // True from step accuses.size() on, which is one step before the outcome sentences appear.
        if (votants_montres >= accuses.size())
            voix = Releves::voix_recues(accuse, numero);
        const bool gris = ecartes[accuse->get_index()];
        const int ligne = accuse->get_index() + 1;
        grille->addWidget(etiquette(accuse->get_nom(), gris ? grise : texte), ligne, 0);
        auto* trait = new QFrame;
        trait->setProperty("style", QString::fromLatin1(gris ? barre_grise : barre));
        // A bar with no votes is hidden instead of being drawn as a zero-width frame.
        trait->setFixedSize(voix * largeur_par_voix, hauteur_barre);
        trait->setVisible(voix > 0);
        // Left alignment makes each bar grow rightwards from the name column.
        grille->addWidget(trait, ligne, 1, Qt::AlignLeft | Qt::AlignVCenter);
        grille->addWidget(etiquette(QString::number(voix), gris ? grise : texte,
                                    QStringLiteral("voix_%1").arg(accuse->get_index())),
                          ligne, 2);
    }
    // Room for nombre_accuses votes is reserved up front, so growing bars do not widen the grid
    // from one step to the next.
    grille->setColumnMinimumWidth(1, Jeu::nombre_accuses * largeur_par_voix);
    return grille;
}

// Title, then both grids side by side between stretches that keep them centred, then the outcome
// sentences.
void diapositive_vote(QVBoxLayout* page, const QList<Accuse*>& accuses, int numero, int etapes_montrees)
{
    page->addWidget(etiquette(Texte::titre_vote.arg(numero), titre, QStringLiteral("titre_diapositive")), 0,
                    Qt::AlignHCenter);
    auto* colonnes = new QHBoxLayout;
    colonnes->addStretch();
    // The same step count serves as votants_montres for both grids: each step adds one voter row
    // and that voter's ballot to the bars.
    colonnes->addLayout(grille_des_votes(accuses, numero, etapes_montrees));
    colonnes->addSpacing(espace_colonnes);
    colonnes->addLayout(barres_des_voix(accuses, numero, etapes_montrees));
    colonnes->addStretch();
    page->addLayout(colonnes);
    const QStringList phrases = Releves::phrases_de_l_issue(accuses, numero);
    for (int i = 0; i < phrases.size(); ++i) {
        QLabel* phrase = etiquette(phrases[i], issue, QStringLiteral("issue_%1").arg(i));
        page->addWidget(phrase, 0, Qt::AlignHCenter);
        // The outcome sentences appear only at step etapes_vote, one step after the last voter.
        montrer_a_l_etape(phrase, etapes_montrees >= etapes_vote);
    }
}

// La place donnée à chaque accusé par ce votant ; sa pénalité, s'il n'a pas voté, en orange.
void ligne_de_classement(QGridLayout* grille, const QList<Accuse*>& accuses, const Accuse* votant, bool montre)
{
    // Row index+1 sits below the header of names; column 0 holds the voter, column index+1 the
    // accused of that index.
    const int ligne = votant->get_index() + 1;
    QLabel* nom = etiquette(votant->get_nom(), texte);
    nom->setContentsMargins(0, 0, marge_nom_votant, 0);
    grille->addWidget(nom, ligne, 0);
    montrer_a_l_etape(nom, montre);
    const bool penalise = Releves::sans_bulletin_final(votant);
    for (const Accuse* accuse : accuses) {
        const int place = Releves::place_donnee(votant, accuse);
        // The penalty replaces only the voter's own column; any other place of 0 or less leaves
        // the cell empty.
        const bool penalite = penalise && accuse == votant;
        QLabel* cellule = etiquette(penalite ? QString::number(Jeu::penalite_abstention_finale)
                                             : place > 0 ? QString::number(place) : QString(),
                                    penalite ? case_penalite : case_place,
                                    QStringLiteral("place_%1_%2").arg(votant->get_index()).arg(accuse->get_index()));
        cellule->setAlignment(Qt::AlignCenter);
        grille->addWidget(cellule, ligne, accuse->get_index() + 1);
        montrer_a_l_etape(cellule, montre);
    }
}

// Sous les places, les points de chacun, une fois tous les votants dévoilés.
void ligne_des_points(QGridLayout* grille, const QList<Accuse*>& accuses, bool montres)
{
    // One row below the last voter row: with 6 accused, row 7.
    const int ligne = accuses.size() + 1;
    QLabel* legende = etiquette(Texte::points, section);
    grille->addWidget(legende, ligne, 0);
    montrer_a_l_etape(legende, montres);
    for (const Accuse* accuse : accuses) {
        QLabel* points = etiquette(QString::number(Releves::points_finaux(accuse)), section,
                                   QStringLiteral("points_%1").arg(accuse->get_index()));
        points->setAlignment(Qt::AlignCenter);
        grille->addWidget(points, ligne, accuse->get_index() + 1);
        montrer_a_l_etape(points, montres);
    }
}

// Les places données, votant par votant ; le premier sauvé, que personne ne classe, en gris.
QGridLayout* grille_des_classements(const QList<Accuse*>& accuses, int etapes_montrees)
{
    auto* grille = new QGridLayout;
    // Zero spacing makes the place cells touch each other.
    grille->setHorizontalSpacing(0);
    grille->setVerticalSpacing(0);
    // Header names take the plain style when get_ecarte() is true and the grey one otherwise.
    for (const Accuse* accuse : accuses)
        grille->addWidget(etiquette(accuse->get_nom(), accuse->get_ecarte() ? texte : grise), 0,
                          accuse->get_index() + 1, Qt::AlignHCenter);
    // Voter k's row shows from step k+1, the same rhythm as an ordinary vote; the points come at
    // etapes_vote.
    for (const Accuse* votant : accuses)
        ligne_de_classement(grille, accuses, votant, votant->get_index() < etapes_montrees);
    ligne_des_points(grille, accuses, etapes_montrees >= etapes_vote);
    return grille;
}

void diapositive_vote_final(QVBoxLayout* page, const QList<Accuse*>& accuses, int etapes_montrees)
{
    page->addWidget(etiquette(Texte::titre_vote_final, titre, QStringLiteral("titre_diapositive")), 0,
                    Qt::AlignHCenter);
    // premier_sauve may return null; the sentence then receives an empty name.
    const Accuse* premier = Releves::premier_sauve(accuses);
    page->addWidget(etiquette(Texte::premier_sauve_nomme.arg(premier ? premier->get_nom() : QString()), section), 0,
                    Qt::AlignHCenter);
    page->addWidget(etiquette(Texte::classements_donnes, section), 0, Qt::AlignHCenter);
    auto* centre = new QHBoxLayout;
    centre->addStretch();
    centre->addLayout(grille_des_classements(accuses, etapes_montrees));
    centre->addStretch();
    page->addLayout(centre);
    QLabel* penalites = etiquette(Releves::phrase_des_penalites(accuses), texte, QStringLiteral("penalites"));
    page->addWidget(penalites, 0, Qt::AlignHCenter);
    montrer_a_l_etape(penalites, etapes_montrees >= etapes_vote);
}

void diapositive_sauves(QVBoxLayout* page, const QList<Accuse*>& accuses)
{
    // Either saved accused may be null, which leaves its label empty.
    const Accuse* premier = Releves::premier_sauve(accuses);
    const Accuse* deuxieme = Releves::deuxieme_sauve(accuses);
    page->addWidget(etiquette(Texte::deux_sauves, titre, QStringLiteral("titre_diapositive")), 0, Qt::AlignHCenter);
    page->addStretch();
    page->addWidget(etiquette(premier ? premier->get_nom() : QString(), sauve, QStringLiteral("premier_sauve")), 0,
                    Qt::AlignHCenter);
    page->addWidget(etiquette(deuxieme ? deuxieme->get_nom() : QString(), sauve, QStringLiteral("deuxieme_sauve")), 0,
                    Qt::AlignHCenter);
    page->addStretch();
}
}

namespace Diapositives {

// One slide per ordinary vote, plus the final vote and the two saved: numero_vote 3 gives 5
// slides, positions 0 to 4.
int nombre(int numero_vote)
{
    return numero_vote + 2;
}

// Vote slides and the final-vote slide both reveal in etapes_vote steps; the last slide, past
// numero_vote, has none.
int etapes(int numero_vote, int diapositive)
{
    return diapositive <= numero_vote ? etapes_vote : 0;
}

// With numero_vote 3, positions 0 to 2 show votes 1 to 3, position 3 the final vote, and position
// 4 the saved.
QWidget* construire(const QList<Accuse*>& accuses, int numero_vote, int diapositive, int etapes_montrees)
{
    auto* widget = new QWidget;
    widget->setObjectName(QStringLiteral("diapositive"));
    auto* page = new QVBoxLayout(widget);
    if (diapositive < numero_vote)
        diapositive_vote(page, accuses, diapositive + 1, etapes_montrees);
    else if (diapositive == numero_vote)
        diapositive_vote_final(page, accuses, etapes_montrees);
    else
        diapositive_sauves(page, accuses);
    // The closing stretch keeps the content at the top of the slide.
    page->addStretch();
    return widget;
}

}
