/*
 * Draws the PDF summary of a finished game with QPainter on a QPdfWriter that writes into a
 * QSaveFile. It produces a cover page, one page per ordinary vote and a page for the final vote.
 * Every figure and sentence comes from the Releves functions, which read the Accuse records. The
 * drawing helpers take y by reference and move it down, so the order of calls inside a page sets
 * the layout from top to bottom. Nothing reaches the target path unless every page is drawn, the
 * painter ends cleanly and the save file commits.
 */
#include "recapitulatif.h"

#include "accuse.h"
#include "constantes.h"
#include "palette.h"
#include "releves.h"
#include "textes.h"

#include <QDate>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

// Chaque page est dessinée sur une feuille A4 en dixièmes de millimètre. Les cases
// vides portent un tiret : relu en texte, chaque ligne d'un tableau garde ainsi
// ses neuf colonnes.

namespace {
using namespace Texte;

const QString titre_document = QStringLiteral("Le Sordane : le récit de la soirée");
const QString createur = QStringLiteral("Le Sordane");
const QString extension_pdf = QStringLiteral("pdf");
const QString extension_rapport = QStringLiteral("csv");
const QString police = QStringLiteral("Xolonium");
const QString format_date = QStringLiteral("dd/MM/yyyy");

const QString titre_garde = QStringLiteral("Le Sordane");
const QString sous_titre_garde = QStringLiteral("Le récit de la soirée");
// %1 receives the date formatted with format_date, for example 14/07/2024.
const QString partie_du = QStringLiteral("Partie du %1");
// %1 is the number of the last ordinary vote, which is also how many ordinary vote pages follow
// the cover.
const QString votes_tenus = QStringLiteral("Votes tenus : %1, puis le vote final");
const QString deuxieme_sauve = QStringLiteral("Deuxième sauvé : %1");
const QString fil_de_la_soiree = QStringLiteral("Le fil de la soirée");
const QString fil_vote = QStringLiteral("Vote %1 : %2");
const QString duree_vote = QStringLiteral("Durée : %1 min");
const QString legende_voix = QStringLiteral("En gris : déjà écarté avant ce vote.");
const QString legende_grille = QStringLiteral("Une ligne par votant, une colonne par accusé visé.");
const QString legende_abstention = QStringLiteral("En orange : pas de bulletin, compté contre soi-même.");
const QString total = QStringLiteral("Total");
const QString legende_classements = QStringLiteral("La place donnée par chaque votant, 1 pour le premier à sauver.");
// %1 receives Jeu::penalite_abstention_finale, the same number the grid writes in the orange
// cells.
const QString legende_penalite = QStringLiteral("En orange : pas de bulletin, %1 points de pénalité.");
const QString classement_final = QStringLiteral("Classement final");
const QString ligne_classement = QStringLiteral("%1. %2 : %3 points");
const QString mention_sauve = QStringLiteral(" (deuxième sauvé)");
// This is both the filler and a marker: nom_de returns it for a missing accused, and
// ligne_de_grille greys any cell whose text equals it.
const QString case_vide = QStringLiteral("-");

// Les couleurs de la feuille de style, sur une page claire à imprimer.
const QColor& clair = Palette::texte_clair;
const QColor& bordure = Palette::bordure;
const QColor& sarcelle = Palette::sarcelle;
const QColor& orange = Palette::orange;
const QColor& ardoise = Palette::ardoise;
const QColor& encre = Palette::presque_noir;
// This is the background of grid cells that hold neither a vote nor a place.
const QColor blanc(Qt::white);

// This only sets the PDF device resolution. Drawing uses the logical window set in ecrire, so none
// of the sizes below depend on it.
constexpr int resolution_dpi = 150;
constexpr int largeur_page = 2100;
constexpr int hauteur_page = 2970;
constexpr int marge = 150;
constexpr int hauteur_bandeau = 330;
constexpr int taille_titre = 110;
constexpr int taille_sous_titre = 48;
constexpr int taille_section = 52;
constexpr int taille_texte = 38;
constexpr int taille_case = 30;
constexpr int interligne = 66;
constexpr int largeur_noms = 330;
constexpr int hauteur_case = 62;
// The columns share the width left after the margins and the name column. With nine accused, (2100
// − 300 − 330) / 9 = 163, and the 3 units left over by the integer division stay blank on the
// right.
constexpr int largeur_case = (largeur_page - 2 * marge - largeur_noms) / Jeu::nombre_accuses;
constexpr int hauteur_barre = 44;
constexpr int largeur_nombre = 90;

// The pixel size is given in logical window units, so text scales with the page and not with
// resolution_dpi.
QFont fonte(int taille, bool gras = false)
{
    QFont resultat(police);
    resultat.setPixelSize(taille);
    resultat.setBold(gras);
    return resultat;
}

// The font and pen are set on every call, so no caller has to restore painter state after drawing
// a cell or a bar.
void ecrire_texte(QPainter& peintre, const QRect& cadre, const QString& texte, int taille, const QColor& couleur,
                  bool gras = false, int alignement = Qt::AlignLeft | Qt::AlignVCenter)
{
    peintre.setFont(fonte(taille, gras));
    peintre.setPen(couleur);
    peintre.drawText(cadre, alignement, texte);
}

// Une ligne de texte à la hauteur y, qui avance d'un interligne.
void ligne(QPainter& peintre, int& y, const QString& texte, const QColor& couleur = encre, bool gras = false)
{
    ecrire_texte(peintre, QRect(marge, y, largeur_page - 2 * marge, interligne), texte, taille_texte, couleur, gras);
    y += interligne;
}

// In total this moves y down by two line heights (33 + 66 + 33) and draws a 4-unit teal rule under
// the title.
void titre_de_section(QPainter& peintre, int& y, const QString& titre)
{
    y += interligne / 2;
    ecrire_texte(peintre, QRect(marge, y, largeur_page - 2 * marge, interligne), titre, taille_section, sarcelle, true);
    y += interligne;
    peintre.fillRect(QRect(marge, y, largeur_page - 2 * marge, 4), sarcelle);
    y += interligne / 2;
}

// The banner sits at fixed page coordinates and ignores y. Each page therefore starts its own y at
// hauteur_bandeau or below.
void bandeau(QPainter& peintre, const QString& titre, const QString& sous_titre)
{
    peintre.fillRect(QRect(0, 0, largeur_page, hauteur_bandeau), ardoise);
    peintre.fillRect(QRect(0, hauteur_bandeau, largeur_page, 12), sarcelle);
    ecrire_texte(peintre, QRect(marge, 60, largeur_page - 2 * marge, 140), titre, taille_titre, clair, true);
    ecrire_texte(peintre, QRect(marge, 210, largeur_page - 2 * marge, 80), sous_titre, taille_sous_titre, sarcelle);
}

// A null pointer, such as deuxieme_sauve when no second saved player is recorded, prints as the
// dash.
QString nom_de(const Accuse* accuse)
{
    return accuse ? accuse->get_nom() : case_vide;
}

void page_de_garde(QPainter& peintre, const QList<Accuse*>& accuses, int numero_vote, const QDate& date)
{
    bandeau(peintre, titre_garde, sous_titre_garde);
    // 330 + 2 × 66 puts the first line at y = 462, leaving a gap under the banner.
    int y = hauteur_bandeau + 2 * interligne;
    ligne(peintre, y, partie_du.arg(date.toString(format_date)));
    ligne(peintre, y, votes_tenus.arg(numero_vote));
    y += interligne;
    // The two saved names are drawn larger than the body text, each in a box two line heights
    // tall.
    for (const QString& sauve : {premier_sauve_nomme.arg(nom_de(Releves::premier_sauve(accuses))),
                                 deuxieme_sauve.arg(nom_de(Releves::deuxieme_sauve(accuses)))}) {
        ecrire_texte(peintre, QRect(marge, y, largeur_page - 2 * marge, 2 * interligne), sauve, taille_section + 20,
                     sarcelle, true);
        y += 2 * interligne;
    }
    titre_de_section(peintre, y, fil_de_la_soiree);
    // Each ordinary vote gets one line with its outcome phrases joined by " ; ". A vote that
    // changed nothing leaves the text after the colon empty.
    for (int numero = 1; numero <= numero_vote; ++numero)
        ligne(peintre, y,
              fil_vote.arg(numero).arg(Releves::phrases_de_l_issue(accuses, numero).join(QStringLiteral(" ; "))));
}

// Les voix reçues en barres, les accusés déjà écartés en gris.
void barres(QPainter& peintre, int& y, const QList<Accuse*>& accuses, int numero, const QList<bool>& ecartes)
{
    // 2100 − 300 − 330 − 90 = 1380 units are available for the bars themselves.
    const int largeur_barres = largeur_page - 2 * marge - largeur_noms - largeur_nombre;
    for (const Accuse* accuse : accuses) {
        // The flags are indexed by each accused's index, so every index must be a valid position
        // in ecartes.
        const bool gris = ecartes[accuse->get_index()];
        const int voix = Releves::voix_recues(accuse, numero);
        ecrire_texte(peintre, QRect(marge, y, largeur_noms, hauteur_case), accuse->get_nom(), taille_texte,
                     gris ? bordure : encre);
        // The scale treats nombre_accuses votes as a full bar. Multiplying before dividing keeps
        // integer precision: with nine accused, 3 votes give 1380 × 3 / 9 = 460.
        const int longueur = largeur_barres * voix / Jeu::nombre_accuses;
        const QRect barre(marge + largeur_noms, y + (hauteur_case - hauteur_barre) / 2, longueur, hauteur_barre);
        peintre.fillRect(barre, gris ? clair : sarcelle);
        // The count is placed 20 units past the end of the bar, so it moves with the bar's length.
        ecrire_texte(peintre, QRect(barre.right() + 20, y, largeur_nombre, hauteur_case), QString::number(voix),
                     taille_texte, gris ? bordure : encre, true);
        y += hauteur_case;
    }
}

// The column comes from the caller. The header passes the accused's index, while rows pass their
// position in the list.
QRect case_de(int colonne, int y)
{
    return QRect(marge + largeur_noms + colonne * largeur_case, y, largeur_case, hauteur_case);
}

void une_case(QPainter& peintre, const QRect& cadre, const QString& texte, const QColor& fond, const QColor& couleur,
              bool gras = false)
{
    peintre.fillRect(cadre, fond);
    peintre.setPen(QPen(bordure, 2));
    peintre.drawRect(cadre);
    ecrire_texte(peintre, cadre, texte, taille_case, couleur, gras, Qt::AlignCenter);
}

// The header places names by get_index, but ligne_de_grille places cells by their position in the
// row. The columns only line up when accuses is in index order.
void en_tete_de_grille(QPainter& peintre, int& y, const QList<Accuse*>& accuses, const QList<bool>& gris)
{
    for (const Accuse* accuse : accuses)
        ecrire_texte(peintre, case_de(accuse->get_index(), y), accuse->get_nom(), taille_case,
                     gris[accuse->get_index()] ? bordure : encre, true, Qt::AlignCenter);
    y += hauteur_case;
}

// fonds must have at least as many entries as cases, because both are read by the same column
// number.
void ligne_de_grille(QPainter& peintre, int& y, const QString& legende, const QStringList& cases,
                     const QList<QColor>& fonds, bool gras = false)
{
    ecrire_texte(peintre, QRect(marge, y, largeur_noms, hauteur_case), legende, taille_texte, encre, gras);
    for (int colonne = 0; colonne < cases.size(); ++colonne) {
        const bool vide = cases[colonne] == case_vide;
        une_case(peintre, case_de(colonne, y), cases[colonne], fonds[colonne], vide ? bordure : encre, gras);
    }
    y += hauteur_case;
}

// La dernière ligne d'un tableau : le total de chaque accusé, lu par la fonction donnée.
template <typename Total>
void ligne_des_totaux(QPainter& peintre, int& y, const QString& legende, const QList<Accuse*>& accuses, Total total)
{
    // Every total cell has the light fill and is drawn in bold.
    QStringList totaux;
    QList<QColor> fonds;
    for (const Accuse* accuse : accuses) {
        totaux.append(QString::number(total(accuse)));
        fonds.append(clair);
    }
    ligne_de_grille(peintre, y, legende, totaux, fonds, true);
}

void grille_des_votes(QPainter& peintre, int& y, const QList<Accuse*>& accuses, int numero, const QList<bool>& ecartes)
{
    en_tete_de_grille(peintre, y, accuses, ecartes);
    for (const Accuse* votant : accuses) {
        QStringList cases;
        QList<QColor> fonds;
        for (const Accuse* vise : accuses) {
            // The voter's row gets a "1" in the column whose index matches the target returned by
            // Releves::vise. Every other cell gets the dash.
            const bool contre = Releves::vise(votant, numero) == vise->get_index();
            cases.append(contre ? QStringLiteral("1") : case_vide);
            // A vote against oneself is the abstention case and is drawn orange. For example,
            // voter 2 with target 2 gets an orange cell on the diagonal. Other votes are teal, and
            // empty cells are white.
            fonds.append(!contre ? blanc : vise == votant ? orange : sarcelle);
        }
        ligne_de_grille(peintre, y, votant->get_nom(), cases, fonds);
    }
    // The totals row shows the stored counts from voix_recues. It does not add up the column above
    // it.
    ligne_des_totaux(peintre, y, total, accuses,
                     [numero](const Accuse* accuse) { return Releves::voix_recues(accuse, numero); });
}

void page_vote(QPainter& peintre, const QList<Accuse*>& accuses, int numero, int duree_s)
{
    // The state is taken before this vote, so players removed by this vote still appear in normal
    // colours on their own page.
    const QList<bool> ecartes = Releves::ecartes_avant_le_vote(accuses, numero);
    // Integer division truncates: a vote that lasted 150 s shows "2 min".
    bandeau(peintre, titre_vote.arg(numero), duree_vote.arg(duree_s / 60));
    int y = hauteur_bandeau + interligne;
    titre_de_section(peintre, y, voix_recues);
    barres(peintre, y, accuses, numero, ecartes);
    ligne(peintre, y, legende_voix, bordure);
    titre_de_section(peintre, y, qui_contre_qui);
    grille_des_votes(peintre, y, accuses, numero, ecartes);
    ligne(peintre, y, legende_grille, bordure);
    ligne(peintre, y, legende_abstention, bordure);
    y += interligne / 2;
    // The outcome phrases for this vote close the page in bold, in the order set by
    // phrases_de_l_issue.
    for (const QString& phrase : Releves::phrases_de_l_issue(accuses, numero))
        ligne(peintre, y, phrase, encre, true);
}

// Les places données, cases vides en tirets ; la pénalité dans la colonne du votant sans bulletin.
void grille_des_classements(QPainter& peintre, int& y, const QList<Accuse*>& accuses)
{
    // Le premier sauvé n'est sur aucun tableau : sa colonne est en gris.
    QList<bool> non_classe;
    // A true flag marks a player who is not removed. It greys that column's header, reusing the
    // same header code as the vote grid.
    for (const Accuse* accuse : accuses)
        non_classe.append(!accuse->get_ecarte());
    en_tete_de_grille(peintre, y, accuses, non_classe);
    for (const Accuse* votant : accuses) {
        QStringList cases;
        QList<QColor> fonds;
        for (const Accuse* accuse : accuses) {
            // The penalty appears only in the abstaining voter's own column. Their other cells
            // fall back to place_donnee, which returns 0 for them.
            const bool penalite = Releves::sans_bulletin_final(votant) && accuse == votant;
            const int place = Releves::place_donnee(votant, accuse);
            // The penalty text has priority, then a place from 1 upward, then the dash for 0.
            cases.append(penalite ? QString::number(Jeu::penalite_abstention_finale)
                                  : place > 0 ? QString::number(place) : case_vide);
            fonds.append(penalite ? orange : place > 0 ? clair : blanc);
        }
        ligne_de_grille(peintre, y, votant->get_nom(), cases, fonds);
    }
    // Totals come from the stored final points, not from summing the places shown above.
    ligne_des_totaux(peintre, y, points, accuses, Releves::points_finaux);
}

void page_vote_final(QPainter& peintre, const QList<Accuse*>& accuses)
{
    bandeau(peintre, titre_vote_final, premier_sauve_nomme.arg(nom_de(Releves::premier_sauve(accuses))));
    int y = hauteur_bandeau + interligne;
    titre_de_section(peintre, y, classements_donnes);
    grille_des_classements(peintre, y, accuses);
    ligne(peintre, y, legende_classements, bordure);
    ligne(peintre, y, legende_penalite.arg(Jeu::penalite_abstention_finale), bordure);
    ligne(peintre, y, Releves::phrase_des_penalites(accuses));
    titre_de_section(peintre, y, classement_final);
    // The rank counts from 1 in the order of ordre_final, which lists only removed players, from
    // fewest to most points.
    int rang = 0;
    for (const Accuse* accuse : Releves::ordre_final(accuses)) {
        const QString texte = ligne_classement.arg(++rang).arg(accuse->get_nom()).arg(
                                  Releves::points_finaux(accuse))
            + (accuse->get_sauve() ? mention_sauve : QString());
        ligne(peintre, y, texte, accuse->get_sauve() ? sarcelle : encre, accuse->get_sauve());
    }
}
}

namespace Recapitulatif {

// "rapport.csv" donne "rapport.pdf" ; un rapport sans extension ou d'une autre
// extension garde son nom entier, pour ne jamais écrire sur le rapport lui-même.
QString chemin_a_cote(const QString& chemin_rapport)
{
    // The comparison ignores case: "a/rapport.CSV" gives "a/rapport.pdf", while "a/notes.txt"
    // gives "a/notes.txt.pdf".
    const QFileInfo rapport(chemin_rapport);
    if (rapport.suffix().compare(extension_rapport, Qt::CaseInsensitive) != 0)
        return chemin_rapport + QLatin1Char('.') + extension_pdf;
    // completeBaseName drops only the last suffix, so "a/r.v2.csv" becomes "a/r.v2.pdf". A bare
    // "rapport.csv" has the path ".", which gives "./rapport.pdf".
    return rapport.path() + QLatin1Char('/') + rapport.completeBaseName() + QLatin1Char('.') + extension_pdf;
}

bool ecrire(const QString& chemin, const QList<Accuse*>& accuses, int numero_vote, const QList<int>& temps_votes,
            const QDate& date)
{
    // QSaveFile writes to a temporary file. An early return without commit lets it be discarded,
    // and any existing file at chemin stays as it was.
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter pdf(&fichier);
    pdf.setTitle(titre_document);
    pdf.setCreator(createur);
    pdf.setResolution(resolution_dpi);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    // With zero margins, the logical window set below covers the whole sheet.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter peintre;
    if (!peintre.begin(&pdf))
        return false;
    peintre.setRenderHint(QPainter::Antialiasing);
    // This maps 2100 × 2970 logical units onto the A4 page, which is 210 × 297 mm.
    peintre.setWindow(0, 0, largeur_page, hauteur_page);
    page_de_garde(peintre, accuses, numero_vote, date);
    for (int numero = 1; numero <= numero_vote; ++numero) {
        // The cover is already the first page, so each following page starts with newPage.
        pdf.newPage();
        // value() returns 0 when temps_votes has no entry for this vote, which prints "0 min".
        page_vote(peintre, accuses, numero, temps_votes.value(numero - 1));
    }
    pdf.newPage();
    page_vote_final(peintre, accuses);
    // end() finalises the PDF output. Because of short-circuit evaluation, commit is attempted
    // only if end() succeeded.
    return peintre.end() && fichier.commit();
}

}
