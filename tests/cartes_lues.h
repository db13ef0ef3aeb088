#ifndef CARTES_LUES_H
#define CARTES_LUES_H
// Les cartes des joueurs relues par pdftotext (pdf_en_texte.h), chacune découpée
// à sa place sur la page A4 : dix cartes de 85 × 54 mm, deux par rangée, centrées.
#include "pdf_en_texte.h"

#include <QStringList>

namespace CartesLues {
constexpr int attente_pdftotext_ms = 30000;
constexpr int nombre_cartes = 10;
// La page et la grille des cartes, en points (1/72 de pouce), comme pdftotext les compte.
constexpr double points_par_mm = 72 / 25.4;
constexpr double largeur_page = 210 * points_par_mm;
constexpr double hauteur_page = 297 * points_par_mm;
constexpr double largeur_carte = 85 * points_par_mm;
constexpr double hauteur_carte = 54 * points_par_mm;
constexpr int colonnes = 2;
constexpr int rangees = 5;
// Chaque carte est lue un peu en retrait de ses bords.
constexpr int retrait = 3;

// Tout le texte du PDF, sauts de page compris ; vide si pdftotext ne le lit pas.
inline QString texte(const QString& pdf)
{
    return pdf_en_texte(pdf, {}, attente_pdftotext_ms);
}

// Le texte de la carte numéro i (les accusés dans l'ordre du rôle, puis la seconde chance), en une ligne.
inline QString texte_de_la_carte(const QString& pdf, int i)
{
    const double gauche = (largeur_page - colonnes * largeur_carte) / 2 + (i % colonnes) * largeur_carte;
    const double haut = (hauteur_page - rangees * hauteur_carte) / 2 + (i / colonnes) * hauteur_carte;
    const QStringList options = {"-x", QString::number(qRound(gauche) + retrait),
                                 "-y", QString::number(qRound(haut) + retrait),
                                 "-W", QString::number(qRound(largeur_carte) - 2 * retrait),
                                 "-H", QString::number(qRound(hauteur_carte) - 2 * retrait)};
    return pdf_en_texte(pdf, options, attente_pdftotext_ms).simplified();
}

// Les mots de chacune des dix cartes, dans l'ordre.
inline QList<QStringList> mots_des_cartes(const QString& pdf)
{
    QList<QStringList> cartes;
    for (int i = 0; i < nombre_cartes; ++i)
        cartes.append(texte_de_la_carte(pdf, i).split(QLatin1Char(' ')));
    return cartes;
}
}

#endif
