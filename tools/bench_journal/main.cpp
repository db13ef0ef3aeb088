// Temps d'écriture d'un bulletin au journal du vote en cours : la ligne
// composée, ajoutée et synchronisée sur le disque, comme le kiosque le fait
// avant chaque remerciement. Affiche la médiane et le 99e centile en ms.
// Usage : bench_journal [dossier] [nombre_de_bulletins]
#include "fichier_journal.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    // With a folder argument, the temporary directory is created inside it from the bench-XXXXXX
    // template; otherwise Qt's default temporary location is used, and the directory is removed
    // when temporaire goes out of scope.
    QTemporaryDir temporaire(arguments.size() > 1 ? arguments[1] + QStringLiteral("/bench-XXXXXX") : QString());
    // Without a second argument, 1000 ballots are timed.
    const int nombre = arguments.size() > 2 ? arguments[2].toInt() : 1000;
    const QString chemin = QDir(temporaire.path()).filePath(QStringLiteral("sauvegarde-en-cours.txt"));
    const QString soiree = QStringLiteral("0123456789ab");
    {
        // The header line is written once, before any timing, so each timed append lands after it;
        // closing the scope closes the file before the first append.
        QFile entete(chemin);
        if (!entete.open(QIODevice::WriteOnly))
            return 1;
        entete.write(FichierJournal::ligne(soiree, 1, FichierJournal::Type::entete,
                                           FichierJournal::champs_entete(FichierJournal::sans_sauvegarde,
                                                                         QDate::currentDate(), {})));
    }
    std::vector<double> durees_ms;
    QString raison;
    for (int i = 0; i < nombre; ++i) {
        QElapsedTimer chrono;
        chrono.start();
        // Composing the line counts in the timed span; the accused index cycles through i %
        // Jeu::nombre_accuses.
        const QByteArray ligne = FichierJournal::ligne(soiree, 1, FichierJournal::Type::bulletin,
                                                       {QString::number(i % Jeu::nombre_accuses), QStringLiteral("3")});
        if (!FichierJournal::ajouter(chemin, ligne, raison)) {
            std::fprintf(stderr, "écriture impossible : %s\n", qPrintable(raison));
            return 1;
        }
        // nsecsElapsed gives nanoseconds; dividing by 1e6 gives milliseconds.
        durees_ms.push_back(chrono.nsecsElapsed() / 1e6);
    }
    std::sort(durees_ms.begin(), durees_ms.end());
    // The durations are sorted, so with 1000 ballots the median is index 500, the 99th percentile
    // index 990, and the maximum the last element.
    std::printf("%d bulletins dans %s : médiane %.2f ms, 99e centile %.2f ms, maximum %.2f ms\n", nombre,
                qPrintable(temporaire.path()), durees_ms[durees_ms.size() / 2], durees_ms[durees_ms.size() * 99 / 100],
                durees_ms.back());
    return 0;
}
