/*
 * Prints a one-page A4 PDF of cut-out cards. There is one card per accused with their personal
 * code, and one orange card for the second-chance code. The cards form a 2 × 5 grid centred on the
 * page, with crop marks outside the grid. Lengths are written in millimetres and converted by mm()
 * into device units at 300 dpi. No logical window is set, so all coordinates are device pixels.
 * The file replaces the target only once it is complete.
 */
#include "cartes.h"

#include "constantes.h"
#include "palette.h"

#include <QList>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace Cartes {

namespace {
constexpr int resolution_dpi = 300;
// 300 / 25.4 gives about 11.81 units per millimetre, so mm(85) = qRound(1003.9) = 1004 and mm(54)
// = 638.
constexpr double points_par_mm = resolution_dpi / 25.4;
// Dix cartes de 85 × 54 mm (le format d'une carte de visite), deux par rangée.
constexpr int colonnes = 2;
constexpr int rangees = 5;
constexpr double largeur_carte_mm = 85;
constexpr double hauteur_carte_mm = 54;
constexpr double longueur_trait_mm = 6;
constexpr double ecart_trait_mm = 1.5;
constexpr double epaisseur_trait_mm = 0.2;
constexpr double bandeau_mm = 9;
constexpr double marge_texte_mm = 6;
constexpr double taille_titre_mm = 3.5;
constexpr double taille_nom_mm = 10;
constexpr double taille_nom_secret_mm = 7.5;
constexpr double taille_libelle_mm = 3;
constexpr double taille_code_mm = 6;
constexpr double opacite_fond = 0.12;
// A darker() factor of 130 makes the code colour about 30 % darker than the accent.
constexpr int assombrissement_code = 130;
const QString police = QStringLiteral("Xolonium");
const QString titre_document = QStringLiteral("Le Sordane : cartes des accusés");
const QString createur = QStringLiteral("Le Sordane");
const QString titre_accuse = QStringLiteral("Le Sordane · accusé");
const QString titre_seconde_chance = QStringLiteral("Le Sordane · à cacher");
const QString libelle_code = QStringLiteral("Code personnel");
const QString libelle_code_seconde_chance = QStringLiteral("Code de la seconde chance");

// secrete selects the orange accent and the smaller name size for the second-chance card.
struct Carte {
    QString titre;
    QString nom;
    QString libelle;
    QString code;
    bool secrete;
};

int mm(double longueur)
{
    return qRound(longueur * points_par_mm);
}

QFont fonte(double taille_mm, bool gras)
{
    QFont resultat(police);
    resultat.setPixelSize(mm(taille_mm));
    resultat.setBold(gras);
    return resultat;
}

QList<Carte> cartes(const CodesSoiree::Codes& codes)
{
    QList<Carte> liste;
    for (int i = 0; i < Jeu::nombre_accuses; ++i)
        liste.append({titre_accuse, QString::fromUtf8(roster[i].nom), libelle_code, codes.personnels[i], false});
    liste.append({titre_seconde_chance, QString::fromUtf8(nom_de_la_seconde_chance), libelle_code_seconde_chance,
                  codes.seconde_chance, true});
    return liste;
}

void dessiner_carte(QPainter& peintre, const QRect& cadre, const Carte& carte)
{
    const QColor accent = carte.secrete ? Palette::orange : Palette::sarcelle;
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(Palette::voile(Palette::bordure, opacite_fond));
    peintre.drawRect(cadre);
    // The band is mm(9) = 106 units tall across the full width of the card.
    const QRect bandeau(cadre.left(), cadre.top(), cadre.width(), mm(bandeau_mm));
    peintre.setBrush(accent);
    peintre.drawRect(bandeau);

    const int marge = mm(marge_texte_mm);
    peintre.setPen(Palette::presque_noir);
    peintre.setFont(fonte(taille_titre_mm, true));
    peintre.drawText(bandeau.adjusted(marge, 0, -marge, 0), Qt::AlignVCenter | Qt::AlignLeft, carte.titre);

    // The body below the band is split by height: the name takes the top half, the label the third
    // quarter and the code the last quarter.
    const QRect corps = cadre.adjusted(marge, bandeau.height(), -marge, -marge / 2);
    peintre.setPen(Palette::ardoise);
    peintre.setFont(fonte(carte.secrete ? taille_nom_secret_mm : taille_nom_mm, true));
    peintre.drawText(corps.adjusted(0, 0, 0, -corps.height() / 2), Qt::AlignCenter, carte.nom);
    peintre.setFont(fonte(taille_libelle_mm, false));
    peintre.drawText(corps.adjusted(0, corps.height() / 2, 0, -corps.height() / 4), Qt::AlignCenter, carte.libelle);
    peintre.setPen(accent.darker(assombrissement_code));
    // Un code se tape lettre à lettre : pas de ligature (« fi » d'un seul signe) qui en cacherait une.
    QFont fonte_code = fonte(taille_code_mm, true);
    fonte_code.setStyleStrategy(QFont::PreferNoShaping);
    peintre.setFont(fonte_code);
    peintre.drawText(corps.adjusted(0, corps.height() * 3 / 4, 0, 0), Qt::AlignCenter, carte.code);
}

// Traits de coupe dans les marges, dans le prolongement des bords des cartes.
void dessiner_traits_de_coupe(QPainter& peintre, const QRect& grille)
{
    peintre.setPen(QPen(Palette::presque_noir, mm(epaisseur_trait_mm)));
    const int ecart = mm(ecart_trait_mm);
    const int longueur = mm(longueur_trait_mm);
    // Running to colonnes inclusive draws a mark at each of the 3 vertical card edges. Rows
    // likewise get 6 horizontal marks for 5 rows.
    for (int c = 0; c <= colonnes; ++c) {
        const int x = grille.left() + c * mm(largeur_carte_mm);
        // Each mark starts ecart_trait_mm away from the grid, so it stays outside the cards.
        peintre.drawLine(x, grille.top() - ecart - longueur, x, grille.top() - ecart);
        peintre.drawLine(x, grille.bottom() + ecart, x, grille.bottom() + ecart + longueur);
    }
    for (int r = 0; r <= rangees; ++r) {
        const int y = grille.top() + r * mm(hauteur_carte_mm);
        peintre.drawLine(grille.left() - ecart - longueur, y, grille.left() - ecart, y);
        peintre.drawLine(grille.right() + ecart, y, grille.right() + ecart + longueur, y);
    }
}
}

bool ecrire(const QString& chemin, const CodesSoiree::Codes& codes)
{
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter pdf(&fichier);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(resolution_dpi);
    pdf.setTitle(titre_document);
    pdf.setCreator(createur);
    QPainter peintre;
    if (!peintre.begin(&pdf))
        return false;
    peintre.setRenderHint(QPainter::Antialiasing);
    // The grid is 2 × 1004 = 2008 by 5 × 638 = 3190 units.
    const QSize grille_taille(colonnes * mm(largeur_carte_mm), rangees * mm(hauteur_carte_mm));
    const QRect page(0, 0, pdf.width(), pdf.height());
    QRect grille(QPoint(0, 0), grille_taille);
    // Centring on pdf.width() and pdf.height() only works because the page margins are zero, which
    // makes the device area the full sheet.
    grille.moveCenter(page.center());
    const QList<Carte> liste = cartes(codes);
    // Card i goes in column i % 2 and row i / 2. With ten cards, card 9 lands in column 1, row 4,
    // which is the last cell.
    for (int i = 0; i < liste.size(); ++i) {
        const QPoint coin(grille.left() + (i % colonnes) * mm(largeur_carte_mm),
                          grille.top() + (i / colonnes) * mm(hauteur_carte_mm));
        dessiner_carte(peintre, QRect(coin, QSize(mm(largeur_carte_mm), mm(hauteur_carte_mm))), liste[i]);
    }
    dessiner_traits_de_coupe(peintre, grille);
    // Because of short-circuit evaluation, the save file is committed only after the painter has
    // finished the PDF.
    return peintre.end() && fichier.commit();
}
}
