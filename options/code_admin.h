#ifndef CODE_ADMIN_H
#define CODE_ADMIN_H

#include <QString>

// Le code administrateur : « margot » d'origine, public, jusqu'à ce que
// l'organisateur choisisse le sien. Celui-ci n'est jamais écrit en clair : le
// fichier ne garde qu'un sel et une empreinte lente (PBKDF2-SHA256). Supprimer
// le fichier rend le code d'origine.
namespace CodeAdmin {

enum class Verdict { accepte, refuse, fichier_abime };

// La saisie, mise en minuscules, comparée au code en vigueur. Un fichier abîmé
// n'ouvre rien, pas même le code d'origine.
Verdict verifier(const QString& saisie, const QString& chemin);

// Le nouveau code (déjà vérifié), mis en minuscules ; le fichier est remplacé d'un bloc.
bool enregistrer(const QString& code, const QString& chemin);
}

#endif
