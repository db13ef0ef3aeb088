/*
 * Holds the text the game shows during play as inline constants of the Texte namespace, so every
 * file that includes this header shares one copy of each string. Many entries are fragments rather
 * than sentences: the game places them before or after a name, a number or a time. Entries with %1
 * and %2 are filled in with QString::arg, and the values must be passed in the order of their
 * numbers.
 */
#ifndef TEXTES_H
#define TEXTES_H

#include <QString>

// Textes affichés par le jeu en cours de partie (ceux du formulaire sont dans les .ui).
namespace Texte {
inline const QString titre_fenetre = QStringLiteral("Le Sordane");
// The trailing space lets a vote number be appended directly.
inline const QString vote_numero = QStringLiteral("VOTE ");
inline const QString vote_final = QStringLiteral("VOTE FINAL");
inline const QString fin_du_vote = QStringLiteral("Fin du vote ");
// The leading space lets this follow the end of vote_numero's sentence without a separator.
inline const QString dans = QStringLiteral(" dans");
inline const QString code_invalide = QStringLiteral("Code invalide !");
inline const QString deja_vote = QStringLiteral("Tu as déjà voté !");
// This and the next two start with a space or a comma, so a player's name must be put in front of
// them.
inline const QString merci = QStringLiteral(" merci d'avoir voté.");
inline const QString question_vote = QStringLiteral(", qui souhaites-tu écarter ?");
inline const QString question_vote_final = QStringLiteral(", à toi de voter !");
inline const QString code_deja_utilise = QStringLiteral("Code déjà utilisé !");
inline const QString code_sc_trop_tard = QStringLiteral("C'est trop tard pour utiliser ce code !");
inline const QString operation_annulee = QStringLiteral("Opération annulée.");
inline const QString code_sc_pris_en_compte =
    QStringLiteral("Le code de la seconde chance a bien été pris en compte. Il ne peut plus être utilisé.");
inline const QString code_sc_code_personnel = QStringLiteral(", entre ton code personnel pour valider :");
inline const QString vote_termine = QStringLiteral("Le vote est maintenant terminé.");
inline const QString rejoindre_places = QStringLiteral("Accusés, veuillez rejoindre vos places.");
inline const QString accuse_ecarte = QStringLiteral("L'accusé écarté à l'issue de ce vote est :");
inline const QString premier_sauve = QStringLiteral("Le premier accusé sauvé est :");
inline const QString deuxieme_sauve = QStringLiteral("Le deuxième accusé sauvé est :");
// These three start with a verb and no subject, so a name has to be placed in front of each.
inline const QString sc_sans_effet = QStringLiteral("a utilisé le code de la seconde chance sans effet.");
inline const QString sc_rehabilite = QStringLiteral("est réhabilité grâce au code de la seconde chance.");
inline const QString sc_ecarte = QStringLiteral("est écarté par le code de la seconde chance.");
// Matches the MM:SS form that the countdowns use, shown when the time runs out.
inline const QString compte_a_rebours_fini = QStringLiteral("00:00");
// Une sauvegarde manquée se dit sans arrêter la soirée ; %1 est la raison donnée par le système.
inline const QString sauvegarde_manquee = QStringLiteral("Attention : la partie n'a pas pu être sauvegardée (%1)");
// Un bulletin que le journal n'a pas pu garder compte quand même ; l'écran le dit.
inline const QString journal_manque = QStringLiteral("Attention : le vote en cours n'a pas pu être enregistré (%1)");
// Like the two warnings above, %1 takes the reason given by the system.
inline const QString sauvegarde_pas_mise_de_cote =
    QStringLiteral("Attention : la sauvegarde de la soirée précédente n'a pas pu être mise de côté (%1)");
inline const QString quitter_titre = QStringLiteral("Quitter le programme");
// The accented letters and the middle dot here depend on the source file being read as UTF-8.
inline const QString quitter_question = QStringLiteral("Êtes-vous sûr·e de vouloir quitter ?");

// La soirée revécue à l'écran ; ses phrases sont aussi celles du récapitulatif.
inline const QString titre_vote = QStringLiteral("Vote %1");
inline const QString titre_vote_final = QStringLiteral("Vote final");
inline const QString voix_recues = QStringLiteral("Voix reçues");
inline const QString qui_contre_qui = QStringLiteral("Qui a voté contre qui");
inline const QString contre = QStringLiteral("contre");
inline const QString sans_bulletin = QStringLiteral("pas de bulletin");
inline const QString ecarte_par_le_vote = QStringLiteral("Écarté par le vote : %1");
inline const QString ecarte_par_le_code = QStringLiteral("Écarté par le code de la seconde chance : %1");
inline const QString rehabilite = QStringLiteral("Réhabilité par le code de la seconde chance : %1");
inline const QString code_sans_effet = QStringLiteral("Code de la seconde chance utilisé sans effet : %1");
inline const QString premier_sauve_nomme = QStringLiteral("Premier sauvé : %1");
inline const QString classements_donnes = QStringLiteral("Classements donnés");
inline const QString points = QStringLiteral("Points");
// %1 is the penalty amount and %2 is the list of names, joined with separateur_noms.
inline const QString penalites = QStringLiteral("Pénalités de %1 points : %2");
inline const QString aucune_penalite = QStringLiteral("Aucune pénalité : chacun a voté.");
inline const QString deux_sauves = QStringLiteral("Les deux accusés sauvés sont :");
inline const QString separateur_noms = QStringLiteral(", ");
}

#endif
