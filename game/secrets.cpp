#include "mainwindow.h"

#include "accuse.h"
#include "codes_soiree.h"

#include <QMessageBox>

// Les codes secrets de la soirée : ceux que l'organisateur a tirés, ou ceux
// d'origine s'il n'en a pas tiré. Chaque soirée, commencée ou reprise, les
// relit en commençant et les garde jusqu'à la fin.

namespace {
const QString titre_codes_abimes = QStringLiteral("Codes de la soirée abîmés");
const QString texte_codes_abimes = QStringLiteral(
    "Le fichier des codes de la soirée est abîmé : %1.\n\n"
    "Pour commencer la soirée, tirez de nouveaux codes (Options, « Nouveaux codes pour la soirée »), "
    "ou supprimez ce fichier pour revenir aux codes d'origine du jeu, connus de tous :\n%2");
}

// Un fichier abîmé refuse la soirée sans rien toucher : les codes publics ne
// prennent jamais la place de ceux que l'organisateur a distribués.
bool MainWindow::adopter_codes_de_la_soiree()
{
    QString defaut;
    const std::optional<CodesSoiree::Codes> codes = CodesSoiree::codes_en_vigueur(chemin_codes, defaut);
    if (!codes) {
        QMessageBox::warning(this, titre_codes_abimes, texte_codes_abimes.arg(defaut, chemin_codes), QMessageBox::Close);
        return false;
    }
    for (Accuse* accuse : qAsConst(accuses))
        accuse->set_code(codes->personnels[accuse->get_index()]);
    code_seconde_chance = codes->seconde_chance;
    return true;
}
