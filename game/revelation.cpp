#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "diapositives.h"

#include <QLayout>
#include <QTimer>

// La soirée revécue sur le grand écran, depuis la page de fin : rien n'est montré
// avant que l'organisateur le demande, rien n'est joué ni écrit. La musique de la
// page de fin continue, et on y revient telle qu'on l'avait laissée.

void MainWindow::on_bouton_revivre_clicked()
{
    diapositive = 0;
    ui->stackedWidget->setCurrentIndex(Page::revelation);
    montrer_diapositive(0);
}

void MainWindow::on_bouton_fin_revelation_clicked()
{
    fermer_revelation();
}

bool MainWindow::revelation_ouverte() const
{
    return ui->stackedWidget->currentIndex() == Page::revelation;
}

// Chaque pas refait la diapositive depuis les relevés : elle montre toujours
// ce qu'ils disent, rien d'autre. Un clic la traverse jusqu'à son cadre : la
// détruire pendant le clic ne touche pas le widget qui le reçoit.
void MainWindow::montrer_diapositive(int etapes)
{
    etapes_montrees = etapes;
    QLayout* cadre = ui->cadre_diapositive->layout();
    while (QLayoutItem* ancien = cadre->takeAt(0)) {
        delete ancien->widget();
        delete ancien;
    }
    QWidget* nouvelle = Diapositives::construire(accuses, numero_vote, diapositive, etapes);
    nouvelle->setAttribute(Qt::WA_TransparentForMouseEvents);
    cadre->addWidget(nouvelle);
    // Montrée tout de suite, et non au prochain tour de boucle comme le ferait la mise en page.
    nouvelle->show();
    ui->bouton_fin_revelation->setVisible(diapositive == Diapositives::nombre(numero_vote) - 1);
    if (etapes < Diapositives::etapes(numero_vote, diapositive))
        timer_revelation->start();
    else
        timer_revelation->stop();
}

void MainWindow::pas_de_revelation()
{
    montrer_diapositive(etapes_montrees + 1);
}

// Une diapositive qui se dévoile encore se montre d'abord entière.
void MainWindow::avancer_revelation()
{
    const int etapes = Diapositives::etapes(numero_vote, diapositive);
    if (etapes_montrees < etapes)
        montrer_diapositive(etapes);
    else if (diapositive + 1 < Diapositives::nombre(numero_vote)) {
        ++diapositive;
        montrer_diapositive(0);
    }
}

// En arrière, la diapositive précédente revient entière : la salle l'a déjà vue.
void MainWindow::reculer_revelation()
{
    if (diapositive > 0)
        --diapositive;
    montrer_diapositive(Diapositives::etapes(numero_vote, diapositive));
}

void MainWindow::fermer_revelation()
{
    timer_revelation->stop();
    ui->stackedWidget->setCurrentIndex(Page::fin);
}

// Espace, flèche droite : en avant ; flèche gauche : en arrière ; Échap : retour
// à la page de fin. Les touches de la partie (S, Entrée) n'ont rien à faire ici.
void MainWindow::touche_revelation(int touche)
{
    switch (touche) {
    case Qt::Key_Space:
    case Qt::Key_Right:
        avancer_revelation();
        break;
    case Qt::Key_Left:
        reculer_revelation();
        break;
    case Qt::Key_Escape:
        fermer_revelation();
        break;
    default:
        break;
    }
}
