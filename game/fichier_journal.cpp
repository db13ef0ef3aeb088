/*
 * Writes and rereads an append-only log of the vote in progress, one line per record, each line
 * ending with a short MD5 checksum of its own body. ligne builds such a line and ajouter appends
 * it to a log that must already exist, syncing it to disk before returning. lire takes at most
 * taille_max bytes, drops the unterminated tail, and decodes every line; only the last complete
 * line may fail to decode, and it is then ignored. The first record must be a header matching the
 * given Base. Every later record is replayed in order through Verificateur into a Journal, and a
 * single impossible record marks the whole reading abime.
 */
#include "fichier_journal.h"

#include <QCryptographicHash>
#include <QFile>
#include <QIODevice>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

#ifdef Q_OS_UNIX
#include <unistd.h>
#else
#include <io.h>
#endif

namespace FichierJournal {

namespace {
// Un journal de soirée tient en quelques dizaines de kilo-octets : au-delà, il est faux.
constexpr qint64 taille_max = 1 << 20;
// ligne and decoder both use somme, so changing this digit count makes every existing line fail
// its checksum.
constexpr int chiffres_somme = 8;
constexpr int chiffres_soiree = 12;
constexpr int chiffres_max = 6;
constexpr int temps_max_s = 36000;
constexpr int appel_max_ms = 600000;
// One time per ordinary vote, then the final vote time and the call interval, in the order
// champs_calendrier writes them.
constexpr int champs_du_calendrier = Jeu::nombre_votes_ordinaires + 2;
const QString format_date = QStringLiteral("yyyyMMdd");
const QLatin1Char separateur(';');

// True only when the platform call returns 0: fdatasync on Linux, fsync on other Unix systems,
// _commit elsewhere.
bool synchroniser(int descripteur)
{
#if defined(Q_OS_LINUX)
    return ::fdatasync(descripteur) == 0;
#elif defined(Q_OS_UNIX)
    return ::fsync(descripteur) == 0;
#else
    return ::_commit(descripteur) == 0;
#endif
}

QString somme(const QByteArray& corps)
{
    return QString::fromLatin1(QCryptographicHash::hash(corps, QCryptographicHash::Md5).toHex().left(chiffres_somme));
}

struct Enregistrement {
    QString soiree;
    int vote = 0;
    QString type;
    QStringList champs;
};

// Only 1 to chiffres_max ASCII digits, with no sign or space, so toInt cannot overflow: "007"
// gives 7, "-1" is refused. valeur is written even when it falls outside the bounds.
bool entier(const QString& texte, int minimum, int maximum, int& valeur)
{
    static const QRegularExpression forme(QStringLiteral("^[0-9]{1,%1}$").arg(chiffres_max));
    if (!forme.match(texte).hasMatch())
        return false;
    valeur = texte.toInt();
    return valeur >= minimum && valeur <= maximum;
}

// The size check comes first so that every index read is valid; on the first bad field it stops,
// leaving valeurs partly filled.
bool entiers(const QStringList& champs, int debut, int nombre, int minimum, int maximum, int* valeurs)
{
    if (champs.size() < debut + nombre)
        return false;
    for (int i = 0; i < nombre; ++i)
        if (!entier(champs[debut + i], minimum, maximum, valeurs[i]))
            return false;
    return true;
}

// Rien si la ligne n'est pas entière : somme de contrôle, forme de chaque champ.
std::optional<Enregistrement> decoder(const QByteArray& ligne)
{
    // The checksum follows the last ';', so the body keeps its own separators:
    // "…;temps;30;<somme>" splits into a body ending "temps;30" and its checksum.
    const int fin_corps = ligne.lastIndexOf(';');
    if (fin_corps < 0)
        return std::nullopt;
    const QByteArray corps = ligne.left(fin_corps);
    // Exact text comparison: the checksum must be the lowercase hex that toHex produces.
    if (QString::fromLatin1(ligne.mid(fin_corps + 1)) != somme(corps))
        return std::nullopt;
    const QStringList morceaux = QString::fromLatin1(corps).split(separateur);
    static const QRegularExpression forme_soiree(QStringLiteral("^[0-9a-f]{%1}$").arg(chiffres_soiree));
    Enregistrement enregistrement;
    // A record needs at least soiree, vote and type; the vote must lie in
    // 1..nombre_votes_ordinaires, and the header's vote is held to the same range.
    if (morceaux.size() < 3 || !forme_soiree.match(morceaux[0]).hasMatch()
        || !entier(morceaux[1], 1, Jeu::nombre_votes_ordinaires, enregistrement.vote))
        return std::nullopt;
    enregistrement.soiree = morceaux[0];
    enregistrement.type = morceaux[2];
    // Whatever follows the type; this may be empty.
    enregistrement.champs = morceaux.mid(3);
    return enregistrement;
}

bool lire_calendrier(const QStringList& champs, int debut, Calendrier& calendrier)
{
    // Exact count from debut: the header calls this with debut 2, after its fingerprint and date.
    if (champs.size() != debut + champs_du_calendrier)
        return false;
    return entiers(champs, debut, Jeu::nombre_votes_ordinaires, 1, temps_max_s, calendrier.temps_votes.data())
           && entier(champs[debut + Jeu::nombre_votes_ordinaires], 1, temps_max_s, calendrier.temps_vote_final)
           && entier(champs[debut + Jeu::nombre_votes_ordinaires + 1], 1, appel_max_ms, calendrier.appel_ms);
}

// Les enregistrements qui suivent l'en-tête, appliqués un par un à un journal
// qui n'est rendu que si tous sont possibles dans leur ordre.
class Verificateur
{
public:
    Verificateur(const Base& base, Journal& journal) : base(base), journal(journal)
    {
        // The final phase is when every accused but one has been set aside.
        finale = std::count(base.ecartes.begin(), base.ecartes.end(), true) == Jeu::nombre_accuses - 1;
    }
    bool accepter(const Enregistrement& e);

private:
    bool accepter_bulletin(const QStringList& champs);
    bool accepter_seconde_chance(const QStringList& champs);
    bool accepter_bulletin_final(const QStringList& champs);
    bool accepter_ordre_final(const QStringList& champs);
    // One ballot per voter and log, counting ordinary and final ballots together, and none once
    // the vote is closed.
    bool peut_voter(int votant) const { return !a_vote[votant] && !journal.clos; }

    const Base& base;
    Journal& journal;
    bool finale = false;
    std::array<bool, Jeu::nombre_accuses> a_vote{};
};

bool Verificateur::accepter(const Enregistrement& e)
{
    // Every record must repeat the soiree and vote number of the header; an unknown type is
    // refused.
    if (e.soiree != journal.soiree || e.vote != journal.numero_vote)
        return false;
    if (e.type == Type::calendrier)
        return lire_calendrier(e.champs, 0, journal.calendrier);
    if (e.type == Type::bulletin)
        return !finale && accepter_bulletin(e.champs);
    if (e.type == Type::seconde_chance)
        return !finale && accepter_seconde_chance(e.champs);
    if (e.type == Type::temps)
        return e.champs.size() == 1 && !journal.clos && entier(e.champs[0], 0, temps_max_s, journal.temps_restant);
    // Une reprise pendant l'appel clôt le vote de nouveau : la clôture se note deux fois.
    if (e.type == Type::clos) {
        // Set before the field check; a refused record makes lire return abime anyway.
        journal.clos = true;
        return e.champs.isEmpty();
    }
    if (e.type == Type::bulletin_final)
        return finale && accepter_bulletin_final(e.champs);
    if (e.type == Type::ordre_final)
        return finale && journal.clos && journal.ordre_final.isEmpty() && accepter_ordre_final(e.champs);
    if (e.type == Type::annonce_finale) {
        // Needs a decided order and may appear only once; the flag is set even when the record is
        // refused.
        const bool possible = e.champs.isEmpty() && !journal.ordre_final.isEmpty() && !journal.annonce_finale;
        journal.annonce_finale = true;
        return possible;
    }
    return false;
}

bool Verificateur::accepter_bulletin(const QStringList& champs)
{
    int valeurs[2];
    if (champs.size() != 2 || !entiers(champs, 0, 2, 0, Jeu::nombre_accuses - 1, valeurs))
        return false;
    // The voter must still be able to vote, and the target must not already be set aside.
    if (!peut_voter(valeurs[0]) || base.ecartes[valeurs[1]])
        return false;
    a_vote[valeurs[0]] = true;
    journal.bulletins.append({valeurs[0], valeurs[1]});
    return true;
}

bool Verificateur::accepter_seconde_chance(const QStringList& champs)
{
    int valeurs[2];
    // At most one use per log, never after closing, only if the base has not spent it, and only
    // with an effect between rehabilitation and sans_effet. The user is not marked as having
    // voted.
    if (champs.size() != 2 || !entiers(champs, 0, 2, 0, Jeu::nombre_accuses - 1, valeurs) || journal.clos
        || base.etat_seconde_chance != SecondeChance::inutilise || journal.utilisateur_seconde_chance >= 0
        || valeurs[1] < SecondeChance::rehabilitation || valeurs[1] > SecondeChance::sans_effet)
        return false;
    journal.utilisateur_seconde_chance = valeurs[0];
    journal.effet_seconde_chance = valeurs[1];
    return true;
}

// Un classement range les écartés autres que le votant, chacun une fois ; la
// dernière case d'un votant écarté, cachée au vote, reste vide (0).
bool Verificateur::accepter_bulletin_final(const QStringList& champs)
{
    BulletinFinal bulletin;
    if (champs.size() != 1 + Jeu::nombre_cadres || !entier(champs[0], 0, Jeu::nombre_accuses - 1, bulletin.votant)
        || !entiers(champs, 1, Jeu::nombre_cadres, 0, Jeu::nombre_accuses - 1, bulletin.classement.data())
        || !peut_voter(bulletin.votant))
        return false;
    const bool votant_ecarte = base.ecartes[bulletin.votant];
    // A set-aside voter ranks one fewer: with nombre_cadres boxes, the first nombre_cadres-1 are
    // checked and the last must hold 0.
    const int cases = votant_ecarte ? Jeu::nombre_cadres - 1 : Jeu::nombre_cadres;
    std::array<bool, Jeu::nombre_accuses> classe{};
    for (int i = 0; i < cases; ++i) {
        const int accuse = bulletin.classement[i];
        // Each ranked accused must be set aside, must not be the voter, and must appear only once.
        if (!base.ecartes[accuse] || accuse == bulletin.votant || classe[accuse])
            return false;
        classe[accuse] = true;
    }
    if (votant_ecarte && bulletin.classement[cases] != 0)
        return false;
    a_vote[bulletin.votant] = true;
    journal.bulletins_finaux.append(bulletin);
    return true;
}

// L'ordre décidé range tous les écartés, chacun une fois.
bool Verificateur::accepter_ordre_final(const QStringList& champs)
{
    // In the final there are exactly nombre_accuses-1 accused set aside, so this many distinct
    // ones covers all of them.
    std::array<int, Jeu::nombre_accuses - 1> ordre{};
    if (champs.size() != int(ordre.size()) || !entiers(champs, 0, int(ordre.size()), 0, Jeu::nombre_accuses - 1, ordre.data()))
        return false;
    std::array<bool, Jeu::nombre_accuses> classe{};
    for (int accuse : ordre) {
        if (!base.ecartes[accuse] || classe[accuse])
            return false;
        classe[accuse] = true;
        // Appended while checking; a later failure leaves a partial order in a reading marked
        // abime.
        journal.ordre_final.append(accuse);
    }
    return true;
}

// L'en-tête dit la sauvegarde que le journal prolonge : une autre, et le
// journal est étranger à cette reprise, sans être abîmé pour autant.
Etat lire_entete(const Enregistrement& e, const Base& base, Journal& journal)
{
    // The header holds the save fingerprint, the date, and then the calendar.
    if (e.type != Type::entete || e.champs.size() != 2 + champs_du_calendrier)
        return Etat::abime;
    journal.soiree = e.soiree;
    journal.numero_vote = e.vote;
    journal.date = QDate::fromString(e.champs[1], format_date);
    if (!journal.date.isValid() || !lire_calendrier(e.champs, 2, journal.calendrier))
        return Etat::abime;
    // The journal fields are already filled when the header belongs to another save.
    if (e.champs[0] != base.empreinte || e.vote != base.numero_vote)
        return Etat::etranger;
    return Etat::valide;
}
}

QString empreinte(const QByteArray& octets)
{
    // The first 16 hex digits of SHA-256.
    return QString::fromLatin1(QCryptographicHash::hash(octets, QCryptographicHash::Sha256).toHex().left(16));
}

QByteArray ligne(const QString& soiree, int vote, const QString& type, const QStringList& champs)
{
    // Fields must not contain ';' or a line break, or the reread line splits into the wrong
    // fields.
    const QByteArray corps = (QStringList{soiree, QString::number(vote), type} + champs).join(separateur).toLatin1();
    return corps + ';' + somme(corps).toLatin1() + '\n';
}

// Sans son en-tête, un journal ne se relirait pas : il n'est jamais créé ici.
bool ajouter(const QString& chemin, const QByteArray& octets, QString& raison)
{
    QFile fichier(chemin);
    // ExistingOnly makes this fail when the log is missing. Flushing empties Qt's buffer before
    // the descriptor is synced, and any failed step falls through to errorString.
    if (fichier.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly)
        && fichier.write(octets) == octets.size() && fichier.flush() && synchroniser(fichier.handle()))
        return true;
    raison = fichier.errorString();
    return false;
}

QStringList champs_calendrier(const Calendrier& calendrier)
{
    QStringList champs;
    for (int temps : calendrier.temps_votes)
        champs.append(QString::number(temps));
    return champs << QString::number(calendrier.temps_vote_final) << QString::number(calendrier.appel_ms);
}

QStringList champs_entete(const QString& base, const QDate& date, const Calendrier& calendrier)
{
    return QStringList{base, date.toString(format_date)} + champs_calendrier(calendrier);
}

Lecture lire(QIODevice& fichier, const Base& base)
{
    Lecture lecture;
    // One extra byte reveals an oversized file, which then reads as abime with an empty journal.
    const QByteArray octets = fichier.read(taille_max + 1);
    if (octets.size() > taille_max)
        return lecture;
    QList<QByteArray> lignes = octets.split('\n');
    // Le morceau d'après la dernière fin de ligne n'a jamais été écrit en entier.
    lignes.removeLast();
    QList<Enregistrement> enregistrements;
    for (int i = 0; i < lignes.size(); ++i) {
        const std::optional<Enregistrement> e = decoder(lignes[i]);
        if (e)
            enregistrements.append(*e);
        else if (i < lignes.size() - 1)
            return lecture;
    }
    if (enregistrements.isEmpty())
        return lecture;
    lecture.etat = lire_entete(enregistrements.first(), base, lecture.journal);
    if (lecture.etat != Etat::valide)
        return lecture;
    Verificateur verificateur(base, lecture.journal);
    // Starts at 1 because the header has already been read.
    for (int i = 1; i < enregistrements.size(); ++i)
        if (!verificateur.accepter(enregistrements[i])) {
            lecture.etat = Etat::abime;
            return lecture;
        }
    return lecture;
}
}
