#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "constantes.h"
#include "textes.h"

#include <QTimer>

// Les comptes à rebours du vote et du bulletin tiennent sur une échéance de
// l'horloge monotone : un battement en retard, sur une machine chargée, ne
// retarde ni les secondes suivantes ni la clôture.

namespace {
// Secondes entières affichées : une seconde entamée compte ; 0 à l'échéance.
int secondes_restantes(qint64 reste_ms)
{
    return int((reste_ms + Duree::seconde_ms - 1) / Duree::seconde_ms);
}

int secondes_restantes(const QDeadlineTimer& echeance)
{
    return secondes_restantes(echeance.remainingTime());
}

QDeadlineTimer echeance_dans(int secondes)
{
    return QDeadlineTimer(qint64(secondes) * Duree::seconde_ms, Qt::PreciseTimer);
}

// Le battement suivant tombe quand l'affichage doit changer, compté depuis
// l'échéance et non depuis le battement précédent ; tout de suite à l'échéance.
void programmer_battement(QTimer* minuteur, const QDeadlineTimer& echeance)
{
    const qint64 reste_ms = echeance.remainingTime();
    const int secondes_suivantes = qMax(0, secondes_restantes(reste_ms) - 1);
    minuteur->start(int(reste_ms - qint64(secondes_suivantes) * Duree::seconde_ms));
}
}

void MainWindow::lancer_compte_a_rebours_intervote(int secondes)
{
    temps_restant_intervote = secondes;
    echeance_intervote = echeance_dans(secondes);
    ui->compteur_temps->display(texte_compte_a_rebours(secondes));
    dernier_temps_note = -1;
    noter_temps_restant(secondes);
    programmer_battement(timer_intervote, echeance_intervote);
}

// Le temps donné dans les options part de maintenant : une nouvelle échéance,
// dont les secondes se montrent au battement suivant. Hors d'un compte à
// rebours, le suivant la fixera de toute façon à son départ.
void MainWindow::set_temps_restant_intervote(int secondes)
{
    temps_restant_intervote = secondes;
    echeance_intervote = echeance_dans(secondes);
    if (!timer_intervote->isActive())
        return;
    // Le geste de l'organisateur est noté aussitôt, sans attendre le relevé suivant.
    dernier_temps_note = -1;
    noter_temps_restant(secondes);
    programmer_battement(timer_intervote, echeance_intervote);
}

// Quand la boucle a sauté des secondes, chacune passe quand même, une fois :
// le rappel des 4 minutes n'est ni perdu ni répété, et la clôture vient une fois.
void MainWindow::compte_a_rebours_intervote()
{
    const int secondes = secondes_restantes(echeance_intervote);
    while (temps_restant_intervote > secondes) {
        --temps_restant_intervote;
        if (temps_restant_intervote == Duree::rappel_4min_s)
            jouer(son_4min);
    }
    if (secondes == 0) {
        afficher_temps_intervote(Texte::compte_a_rebours_fini);
        timer_intervote->stop();
        fin_intervote();
        return;
    }
    afficher_temps_intervote(texte_compte_a_rebours(secondes));
    noter_temps_restant(secondes);
    programmer_battement(timer_intervote, echeance_intervote);
}

void MainWindow::afficher_temps_intervote(const QString& texte)
{
    ui->compteur_temps->display(texte);
    ui->compteur_temps_ecarte->display(texte);
    ui->compteur_temps_ecarte_2->display(texte);
}

void MainWindow::lancer_compte_a_rebours_vote()
{
    lancer_compte_a_rebours_bulletin(Duree::bulletin_s);
    ui->compteur_temps_vote->display(texte_compte_a_rebours(temps_restant_vote));
}

void MainWindow::lancer_compte_a_rebours_vote_final()
{
    lancer_compte_a_rebours_bulletin(Duree::bulletin_final_s);
    ui->compteur_temps_vote_final->display(texte_compte_a_rebours(temps_restant_vote));
}

// Le bulletin n'a jamais plus de temps que le vote n'en montre encore.
void MainWindow::lancer_compte_a_rebours_bulletin(int duree_max_s)
{
    temps_restant_vote = qMin(secondes_restantes(echeance_intervote), duree_max_s);
    echeance_vote = echeance_dans(temps_restant_vote);
    programmer_battement(timer_vote, echeance_vote);
}

void MainWindow::compte_a_rebours_vote()
{
    temps_restant_vote = secondes_restantes(echeance_vote);
    if (temps_restant_vote == 0) {
        afficher_temps_vote(Texte::compte_a_rebours_fini);
        timer_vote->stop();
        fermer_bulletin(FinBulletin::rendu);
        return;
    }
    afficher_temps_vote(texte_compte_a_rebours(temps_restant_vote));
    programmer_battement(timer_vote, echeance_vote);
}

void MainWindow::afficher_temps_vote(const QString& texte)
{
    ui->compteur_temps_vote->display(texte);
    ui->compteur_temps_vote_final->display(texte);
}

QString MainWindow::texte_compte_a_rebours(int secondes)
{
    return QStringLiteral("%1:%2").arg(secondes / 60, 2, 10, QLatin1Char('0')).arg(secondes % 60, 2, 10, QLatin1Char('0'));
}
