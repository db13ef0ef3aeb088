#ifndef CARTES_H
#define CARTES_H

#include "codes_soiree.h"

#include <QString>

// Les cartes à découper et à remettre aux joueurs : une page A4, une carte par
// accusé avec son nom et son code personnel, et une pour le code de la seconde
// chance, à cacher. Dessinées pour les codes donnés : ceux d'origine à la
// construction, ceux de la soirée après un tirage.
namespace Cartes {
// Le fichier n'est remplacé qu'entier.
bool ecrire(const QString& chemin, const CodesSoiree::Codes& codes);
}

#endif
