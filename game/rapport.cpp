#include "mainwindow.h"

#include "rapport.h"
#include "recapitulatif.h"

#include <QDate>
#include <QFileDialog>
#include <QMessageBox>
#include <QSaveFile>
#include <QTextStream>

// Rapport de partie enregistré depuis la page de fin, récapitulatif en PDF à côté.

namespace {
const char* const titre_dialogue = QT_TRANSLATE_NOOP("MainWindow", "Sauvegarder rapport");
const char* const filtre_dialogue = QT_TRANSLATE_NOOP("MainWindow", "Fichiers csv (*.csv)");
const QString echec_ecriture = QStringLiteral("Le rapport n'a pas pu être enregistré.");
const QString echec_recapitulatif = QStringLiteral("Le récapitulatif en PDF n'a pas pu être enregistré.");
}

void MainWindow::on_bouton_rapport_clicked()
{
    exporter_rapport();
}

// Un échec est dit à l'organisateur, qui croirait sinon son rapport enregistré.
// Le récapitulatif suit un rapport écrit ; son propre échec a son propre message.
void MainWindow::exporter_rapport()
{
    const QString chemin = QFileDialog::getSaveFileName(this, tr(titre_dialogue), QString(), tr(filtre_dialogue));
    if (chemin.isEmpty())
        return;
    // Le jour où la soirée a commencé, même si elle a repris après minuit.
    const QDate date = date_soiree.isValid() ? date_soiree : QDate::currentDate();
    if (!ecrire_rapport(chemin, date)) {
        QMessageBox::warning(this, tr(titre_dialogue), echec_ecriture);
        return;
    }
    if (!Recapitulatif::ecrire(Recapitulatif::chemin_a_cote(chemin), accuses, numero_vote, temps_votes, date))
        QMessageBox::warning(this, tr(titre_dialogue), echec_recapitulatif);
}

// Le fichier n'est remplacé qu'une fois entièrement écrit.
bool MainWindow::ecrire_rapport(const QString& chemin, const QDate& date) const
{
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream flux(&fichier);
    flux << Rapport::texte(accuses, numero_vote, date);
    flux.flush();
    return flux.status() == QTextStream::Ok && fichier.commit();
}
