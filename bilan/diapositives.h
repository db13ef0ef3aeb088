#ifndef DIAPOSITIVES_H
#define DIAPOSITIVES_H

#include <QList>

class Accuse;
class QWidget;

// La soirée revécue sur le grand écran : une diapositive par vote ordinaire, une
// pour le vote final, une pour les deux sauvés, lues dans les relevés comme le
// rapport. Une diapositive se dévoile par étapes : un votant à chaque étape, puis
// l'issue du vote. Chaque chiffre est dans un label nommé, que la salle lit et
// les tests aussi : "vise_V", "voix_A", "issue_N" (vote ordinaire), "place_V_A",
// "points_A", "penalites" (vote final), "premier_sauve", "deuxieme_sauve".
namespace Diapositives {
int nombre(int numero_vote);
int etapes(int numero_vote, int diapositive);
// La diapositive, ses premières étapes dévoilées, sans parent.
QWidget* construire(const QList<Accuse*>& accuses, int numero_vote, int diapositive, int etapes_montrees);
}

#endif
