/*
 * Implements the organiser's secret actions for the options dialog: drawing new codes for the
 * evening and changing the admin code. A draw runs in a fixed order: choose the PDF path, draw the
 * codes in memory, write the cards, then write the codes file. The draw counts only if both writes
 * succeed. Changing the admin code uses its own page of the dialog's stack. The new code must be
 * typed twice, the two entries are checked against each other and against a minimum length, and
 * only then is it handed to CodeAdmin::enregistrer.
 */
#include "fenetre_options.h"
#include "ui_fenetre_options.h"

#include "cartes.h"
#include "code_admin.h"
#include "codes_soiree.h"
#include "constantes.h"
#include "mainwindow.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>

// Les secrets de l'organisateur : les codes de la soirée, tirés avant l'arrivée
// des invités avec leurs cartes, et le code admin qu'il choisit.

namespace {
// This page follows pages 0 to 3, which are defined in fenetre_options.cpp.
constexpr int page_modif_code_admin = 4;

const QString titre_nouveaux_codes = QStringLiteral("Nouveaux codes pour la soirée");
const QString titre_dialogue_cartes = QStringLiteral("Enregistrer les cartes des joueurs");
const QString filtre_pdf = QStringLiteral("Fichiers PDF (*.pdf)");
const QString suffixe_pdf = QStringLiteral("pdf");
// arg fills %1 with the cards path and %2 with the codes path.
const QString texte_codes_tires = QStringLiteral(
    "Les codes de la soirée ont changé : les anciens ne servent plus.\n\n"
    "Imprimez les cartes, découpez-les, remettez à chaque joueur la sienne en secret "
    "et cachez celle de la seconde chance :\n%1\n\n"
    "Les codes sont aussi notés dans :\n%2");
const QString texte_cartes_non_ecrites =
    QStringLiteral("Les cartes n'ont pas pu être écrites dans %1.\n\nLes codes de la soirée n'ont pas changé.");
const QString texte_codes_non_ecrits = QStringLiteral(
    "Les codes n'ont pas pu être enregistrés dans %1.\n\n"
    "Ils n'ont pas changé, et les cartes de ce tirage ont été effacées.");

const QString titre_code_admin = QStringLiteral("Changer le code admin");
const QString texte_code_admin_change = QStringLiteral("Le code admin a été changé.");
const QString texte_code_admin_non_ecrit = QStringLiteral("Le code admin n'a pas pu être enregistré dans %1.");
const QString defaut_codes_differents = QStringLiteral("Les deux codes tapés sont différents.");
const QString defaut_code_court = QStringLiteral("Le code doit avoir au moins %1 caractères.");
}

// Le tirage ne vaut qu'une fois ses cartes et son fichier écrits : un échec
// laisse les codes d'avant, que les joueurs ont peut-être déjà en main.
void Fenetre_options::on_bouton_nouveaux_codes_clicked()
{
    // The constructor already disables this button during an evening. This check also covers a
    // click that arrives anyway.
    if (fenetre_principale->get_soiree_en_cours())
        return;
    const QString chemin_cartes = choisir_fichier_des_cartes();
    if (!chemin_cartes.isEmpty())
        tirer_codes_de_la_soiree(chemin_cartes);
}

QString Fenetre_options::choisir_fichier_des_cartes()
{
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // The dialog opens in the user's Documents folder with the default card file name already
    // filled in.
    QFileDialog dialogue(this, titre_dialogue_cartes, documents.filePath(QLatin1String(Fichier::cartes)), filtre_pdf);
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    // If the user types a name without an extension, ".pdf" is appended.
    dialogue.setDefaultSuffix(suffixe_pdf);
    // An empty path tells the caller that the user cancelled.
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return {};
    return dialogue.selectedFiles().first();
}

void Fenetre_options::tirer_codes_de_la_soiree(const QString& chemin_cartes)
{
    // The new codes exist only in memory until both files are written, so an early return leaves
    // the previous codes in force.
    const CodesSoiree::Codes codes = CodesSoiree::tirer();
    if (!Cartes::ecrire(chemin_cartes, codes)) {
        QMessageBox::warning(this, titre_nouveaux_codes, texte_cartes_non_ecrites.arg(chemin_cartes));
        return;
    }
    const QString chemin_codes = fenetre_principale->get_chemin_codes();
    if (!CodesSoiree::ecrire(chemin_codes, codes)) {
        // The cards are deleted so that no printed card can carry codes that were never saved.
        QFile::remove(chemin_cartes);
        QMessageBox::warning(this, titre_nouveaux_codes, texte_codes_non_ecrits.arg(chemin_codes));
        return;
    }
    QMessageBox::information(this, titre_nouveaux_codes, texte_codes_tires.arg(chemin_cartes, chemin_codes));
}

void Fenetre_options::on_bouton_changer_code_admin_clicked()
{
    vider_code_admin();
    ui->stackedWidget->setCurrentIndex(page_modif_code_admin);
}

void Fenetre_options::on_bouton_retour_code_admin_clicked()
{
    vider_code_admin();
    afficher_panneau();
}

// Le code est tapé deux fois sans être vu : une faute de frappe ne doit pas
// enfermer l'organisateur dehors.
void Fenetre_options::on_bouton_valider_code_admin_clicked()
{
    // An empty result means both entries are valid.
    const QString defaut = defaut_du_nouveau_code_admin();
    if (!defaut.isEmpty()) {
        // Both fields are cleared so the user retypes the code twice.
        vider_code_admin();
        ui->label_erreur_code_admin->setText(defaut);
        return;
    }
    const QString chemin = fenetre_principale->get_chemin_code_admin();
    // The raw text is passed unchanged because enregistrer lowercases it, matching the comparison
    // made in defaut_du_nouveau_code_admin.
    if (!CodeAdmin::enregistrer(ui->ligne_nouveau_code_admin->text(), chemin)) {
        // On a write failure the typed fields are kept, so the user can try again.
        QMessageBox::warning(this, titre_code_admin, texte_code_admin_non_ecrit.arg(chemin));
        return;
    }
    vider_code_admin();
    QMessageBox::information(this, titre_code_admin, texte_code_admin_change);
    afficher_panneau();
}

QString Fenetre_options::defaut_du_nouveau_code_admin() const
{
    const QString code = ui->ligne_nouveau_code_admin->text().toLower();
    // Comparing lowercased text means entries that differ only in letter case are treated as the
    // same code.
    if (code != ui->ligne_confirmation_code_admin->text().toLower())
        return defaut_codes_differents;
    // size counts UTF-16 units, so a character outside the Basic Multilingual Plane counts as two.
    if (code.size() < Code::longueur_min_admin)
        return defaut_code_court.arg(Code::longueur_min_admin);
    return {};
}

void Fenetre_options::vider_code_admin()
{
    ui->ligne_nouveau_code_admin->clear();
    ui->ligne_confirmation_code_admin->clear();
    // The error label is cleared along with the two fields, so a stale message never remains.
    ui->label_erreur_code_admin->clear();
}
