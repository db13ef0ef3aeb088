#ifndef CODES_SOIREE_H
#define CODES_SOIREE_H

#include "constantes.h"

#include <QString>
#include <array>
#include <optional>

// Les codes secrets d'une soirée : un code personnel par accusé et le code de la
// seconde chance. Tirés par l'organisateur entre deux soirées, ils sont gardés
// dans codes.txt, dix lignes « Nom;code » : les accusés dans l'ordre du rôle,
// puis « Seconde chance ». Sans ce fichier, les codes d'origine tiennent.
namespace CodesSoiree {

struct Codes {
    std::array<QString, Jeu::nombre_accuses> personnels;
    QString seconde_chance;

    bool operator==(const Codes& autres) const
    {
        return personnels == autres.personnels && seconde_chance == autres.seconde_chance;
    }
};

// Les codes compilés dans le jeu, publics.
Codes codes_d_origine();

// Dix mots différents de la liste, deux chiffres après chacun des neuf premiers,
// au hasard du système (imprévisible).
Codes tirer();

// Le contenu de codes.txt pour ces codes.
QString texte(const Codes& codes);

// Les codes en vigueur : ceux du fichier, ou ceux d'origine s'il n'existe pas.
// Un fichier abîmé ne donne rien, et `defaut` dit pourquoi : il n'est jamais
// remplacé par les codes publics.
std::optional<Codes> codes_en_vigueur(const QString& chemin, QString& defaut);

// Le fichier est remplacé d'un bloc, jamais laissé à moitié écrit.
bool ecrire(const QString& chemin, const Codes& codes);
}

#endif
