/*
 * Shows the subtitles of each sound played, whether they are on or off. For each sound, a matching
 * times file gives the bounds of its phrases. At playback start, one precise timer per phrase
 * moves that playback forward, and a final timer removes it. Each playback is identified by an
 * increasing number, so the timers of a replaced playback find nothing to move. The banner
 * displays the phrase of the moment chosen from all current playbacks, and it is only re-styled
 * when its text changes.
 */
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "sous_titres.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QSettings>
#include <QSound>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <algorithm>

// Journal des sous-titres montrés (silencieux par défaut), comme celui des sons.
Q_LOGGING_CATEGORY(journal_sous_titres, "le_sordane.sous_titres", QtInfoMsg)

namespace {
const QString dossier_sons = QStringLiteral(":/Sons/");
const QString dossier_sous_titres = QStringLiteral(":/Sous-titres/");
const QString extension_son = QStringLiteral(".wav");
const QString extension_temps = QStringLiteral(".temps");
const char* const style_parole = "sous_titres";
const char* const style_muet = "sous_titres_muets";
constexpr double ms_par_seconde = 1000.0;

QString chemin_reglages()
{
    // The settings file lives in the application's user configuration folder, outside the
    // resources.
    const QDir dossier(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    return dossier.filePath(QLatin1String(Fichier::reglages));
}
}

QVector<PhraseSousTitree> SousTitres::lire_temps(const QByteArray& contenu)
{
    QVector<PhraseSousTitree> phrases;
    for (const QByteArray& ligne : contenu.split('\n')) {
        const int tabulation = ligne.indexOf('\t');
        // A line without a tab or starting with # is skipped; the bounds must then be exactly two
        // fields once the spaces are collapsed.
        if (ligne.startsWith('#') || tabulation < 0)
            continue;
        const QList<QByteArray> bornes = ligne.left(tabulation).simplified().split(' ');
        if (bornes.size() != 2)
            continue;
        // "1.5 3.25<tab>Bonjour" gives {1500, 3250, "Bonjour"}; a bound that cannot be read
        // becomes 0.
        phrases.append({qRound(bornes[0].toDouble() * ms_par_seconde), qRound(bornes[1].toDouble() * ms_par_seconde),
                        QString::fromUtf8(ligne.mid(tabulation + 1)).trimmed()});
    }
    return phrases;
}

QVector<PhraseSousTitree> SousTitres::phrases_du_son(const QString& chemin_son)
{
    // The result is cached even when empty, so a sound without a times file is only looked up
    // once.
    static QHash<QString, QVector<PhraseSousTitree>> lues;
    const auto deja_lue = lues.constFind(chemin_son);
    if (deja_lue != lues.constEnd())
        return *deja_lue;
    QString chemin = chemin_son;
    // Assumes a path under `:/Sons/` ending in `.wav`: `:/Sons/A/B.wav` becomes
    // `:/Sous-titres/A/B.temps`.
    chemin.replace(0, dossier_sons.size(), dossier_sous_titres);
    chemin.replace(chemin.size() - extension_son.size(), extension_son.size(), extension_temps);
    QFile fichier(chemin);
    const QVector<PhraseSousTitree> phrases =
        fichier.open(QIODevice::ReadOnly) ? lire_temps(fichier.readAll()) : QVector<PhraseSousTitree>();
    lues.insert(chemin_son, phrases);
    return phrases;
}

bool SousTitres::est_un_bruit(const QString& texte)
{
    return texte.startsWith(QLatin1Char('['));
}

// Réglage gardé d'une soirée à l'autre : le seul que le jeu écrive hors de ses données.
void MainWindow::preparer_sous_titres()
{
    // The banner lies over the pages without catching their clicks.
    ui->label_sous_titres->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->label_sous_titres->setProperty("style", style_muet);
    sous_titres_actifs = QSettings(chemin_reglages(), QSettings::IniFormat).value(QLatin1String(Reglage::sous_titres),
                                                                                false).toBool();
    ui->label_sous_titres->setVisible(sous_titres_actifs);
}

void MainWindow::set_sous_titres(bool actifs)
{
    // The setting is written on every change, then the banner shows the current phrase or clears
    // at once.
    QSettings(chemin_reglages(), QSettings::IniFormat).setValue(QLatin1String(Reglage::sous_titres), actifs);
    sous_titres_actifs = actifs;
    // Allumé, le bandeau garde sa place au bas de chaque page, même entre deux phrases.
    ui->label_sous_titres->setVisible(actifs);
    montrer_sous_titre();
}

// Chaque son est suivi, sous-titres allumés ou non : allumés en cours de route,
// ils montrent la phrase qu'on entend.
void MainWindow::sous_titrer(const QSound* son)
{
    const QVector<PhraseSousTitree> phrases = SousTitres::phrases_du_son(son->fileName());
    if (phrases.isEmpty())
        return;
    // Un son rejoué repart de sa première phrase.
    lectures_sous_titrees.erase(std::remove_if(lectures_sous_titrees.begin(), lectures_sous_titrees.end(),
                                               [son](const LectureSousTitree& lecture) { return lecture.son == son; }),
                                lectures_sous_titrees.end());
    const int numero = ++lectures_commencees;
    // A phrase starting at 0 gets no timer, so it is heard immediately; otherwise nothing is shown
    // until the first timer fires.
    lectures_sous_titrees.append({numero, son, phrases, phrases.first().debut_ms == 0 ? 0 : -1});
    for (int i = 0; i < phrases.size(); ++i)
        if (phrases[i].debut_ms > 0)
            QTimer::singleShot(phrases[i].debut_ms, Qt::PreciseTimer, this,
                               [this, numero, i] { avancer_sous_titre(numero, i); });
    // The end timer carries an index past the last phrase, which removes the playback.
    QTimer::singleShot(phrases.last().fin_ms, Qt::PreciseTimer, this,
                       [this, numero, fin = phrases.size()] { avancer_sous_titre(numero, fin); });
    montrer_sous_titre();
}

// La phrase donnée commence ; après la dernière, l'enregistrement est fini.
void MainWindow::avancer_sous_titre(int numero, int phrase)
{
    for (auto lecture = lectures_sous_titrees.begin(); lecture != lectures_sous_titrees.end(); ++lecture)
        if (lecture->numero == numero) {
            if (phrase < lecture->phrases.size())
                lecture->phrase_entendue = phrase;
            else
                lectures_sous_titrees.erase(lecture);
            // The erase invalidates the iterator, so the loop stops right after it; a number no
            // longer in the list changes nothing.
            break;
        }
    montrer_sous_titre();
}

// La parole l'emporte sur les bruits, la plus récente sur les autres.
QString MainWindow::sous_titre_du_moment() const
{
    QString parole;
    QString bruit;
    for (const LectureSousTitree& lecture : lectures_sous_titrees) {
        if (lecture.phrase_entendue < 0)
            continue;
        const QString& texte = lecture.phrases[lecture.phrase_entendue].texte;
        (SousTitres::est_un_bruit(texte) ? bruit : parole) = texte;
    }
    return parole.isEmpty() ? bruit : parole;
}

void MainWindow::montrer_sous_titre()
{
    const QString texte = sous_titres_actifs ? sous_titre_du_moment() : QString();
    QLabel* bandeau = ui->label_sous_titres;
    // An unchanged text avoids a needless re-styling.
    if (texte == bandeau->text())
        return;
    bandeau->setText(texte);
    bandeau->setProperty("style", texte.isEmpty() ? style_muet : style_parole);
    // The style sheet selects on the "style" property: without unpolish and polish, the change of
    // property would not alter the appearance.
    bandeau->style()->unpolish(bandeau);
    bandeau->style()->polish(bandeau);
    qCDebug(journal_sous_titres).noquote() << texte;
}
