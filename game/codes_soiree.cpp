/*
 * Reads, checks, draws and writes the evening's secret codes for ten holders: the nine accused in
 * roster order, then the second chance. Each holder is reached by its rank through nom_du_porteur
 * and code_du_porteur. codes_en_vigueur opens the file and hands it to lire, which splits it with
 * lignes_du_texte and passes each line to lire_ligne, stopping at the first fault with a French
 * message. texte writes the same "Nom;code" lines, in the same rank order, that lire checks on the
 * way back in, and ecrire stores that text in one block.
 */
#include "codes_soiree.h"

#include "mots_des_codes.h"

#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStringList>

namespace CodesSoiree {

namespace {
constexpr QChar separateur = QLatin1Char(';');
constexpr QChar fin_ligne = QLatin1Char('\n');
constexpr QChar retour_chariot = QLatin1Char('\r');
// Un éditeur de Windows peut en mettre un en tête du fichier.
constexpr QChar marque_d_ordre = QChar(0xFEFF);
const QString defaut_illisible = QStringLiteral("il ne peut pas être lu");
// %1 is the number of lines found; lire picks this message or the next one by comparing that count
// with ten.
const QString defaut_lignes_manquantes = QStringLiteral("il manque des lignes (%1 au lieu de dix)");
const QString defaut_lignes_en_trop = QStringLiteral("il a des lignes en trop (%1 au lieu de dix)");
// In the line messages, %1 is the 1-based line number and %2 the holder as designation names it;
// %3 is either a quoted character or the other holder.
const QString defaut_forme = QStringLiteral("la ligne %1 n'a pas la forme Nom;code");
const QString defaut_nom_inconnu =
    QStringLiteral("la ligne %1 commence par « %2 », qui n'est ni un accusé ni « Seconde chance »");
const QString defaut_nom_repete = QStringLiteral("la ligne %1 redonne un code à %2, qui en a déjà un");
const QString defaut_code_vide = QStringLiteral("le code de %2 est vide (ligne %1)");
const QString defaut_caractere = QStringLiteral(
    "le code de %2 contient %3 (ligne %1) : un code ne s'écrit qu'avec des minuscules sans accent et des chiffres");
const QString defaut_code_repete = QStringLiteral("le code de %2 est aussi celui de %3 (ligne %1)");
const QString une_espace = QStringLiteral("une espace");
const QString la_seconde_chance = QStringLiteral("la seconde chance");

// Les dix porteurs d'un code, dans l'ordre du fichier : le rôle, puis la seconde chance.
QString nom_du_porteur(int rang)
{
    // Ranks 0 to 8 are roster entries and rank 9 (Code::nombre_codes - 1) is the second chance;
    // there is no bound check, so callers must keep rang below Code::nombre_codes.
    return QString::fromUtf8(rang < Jeu::nombre_accuses ? roster[rang].nom : nom_de_la_seconde_chance);
}

// Le porteur tel qu'une phrase le nomme.
QString designation(int rang)
{
    // Only the second chance is named differently in messages: la_seconde_chance replaces its file
    // name.
    return rang < Jeu::nombre_accuses ? nom_du_porteur(rang) : la_seconde_chance;
}

QString& code_du_porteur(Codes& codes, int rang)
{
    // Both overloads use the same rank rule as nom_du_porteur, so reading and writing a rank
    // always touch the same field.
    return rang < Jeu::nombre_accuses ? codes.personnels[rang] : codes.seconde_chance;
}

const QString& code_du_porteur(const Codes& codes, int rang)
{
    return rang < Jeu::nombre_accuses ? codes.personnels[rang] : codes.seconde_chance;
}

bool caractere_permis(QChar c)
{
    // Only ASCII lowercase letters and digits pass; capitals, accented letters, spaces and the
    // separator are all refused.
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

QString caractere_cite(QChar c)
{
    // A space between quotes would look empty, so the message spells it out instead.
    return c.isSpace() ? une_espace : QStringLiteral("« %1 »").arg(c);
}

// Les lignes du fichier, quelle que soit la fin de ligne ; la dernière peut s'en passer.
QStringList lignes_du_texte(QString texte)
{
    // Example: "Cafard;a\r\nChacal;b\r\n" splits into "Cafard;a\r", "Chacal;b\r" and an empty last
    // piece. The empty piece is dropped and each \r is chopped. Empty text leaves an empty list,
    // which is reported as zero lines. A blank line anywhere else stays in the list and later
    // fails as a line.
    if (texte.startsWith(marque_d_ordre))
        texte.remove(0, 1);
    QStringList lignes = texte.split(fin_ligne);
    if (lignes.last().isEmpty())
        lignes.removeLast();
    for (QString& ligne : lignes)
        if (ligne.endsWith(retour_chariot))
            ligne.chop(1);
    return lignes;
}

// Vérifie une ligne et range son code ; rend le défaut trouvé, vide si la ligne est en règle.
using Porteurs_vus = std::array<bool, Code::nombre_codes>;

QString lire_ligne(const QString& ligne, int numero, Codes& codes, QHash<QString, int>& porteurs_des_codes,
                   Porteurs_vus& porteurs_vus)
{
    // Only the first ';' splits the line, so "Rat;ab;c" gives the code "ab;c", which then fails
    // the character check on ';'.
    const int coupure = ligne.indexOf(separateur);
    if (coupure < 0)
        return defaut_forme.arg(numero);
    const QString nom = ligne.left(coupure);
    const QString code = ligne.mid(coupure + 1);
    int rang = 0;
    // Linear search over the ten holder names; the comparison is exact and case-sensitive.
    while (rang < Code::nombre_codes && nom_du_porteur(rang) != nom)
        ++rang;
    if (rang == Code::nombre_codes)
        return defaut_nom_inconnu.arg(numero).arg(nom);
    if (porteurs_vus[rang])
        return defaut_nom_repete.arg(numero).arg(designation(rang));
    // The holder is marked as seen before its code is checked; any fault after this point ends the
    // read anyway.
    porteurs_vus[rang] = true;
    if (code.isEmpty())
        return defaut_code_vide.arg(numero).arg(designation(rang));
    for (QChar c : code)
        if (!caractere_permis(c))
            return defaut_caractere.arg(numero).arg(designation(rang), caractere_cite(c));
    // porteurs_des_codes maps each accepted code to its holder's rank, so a repeated code can be
    // reported with both holders named.
    if (porteurs_des_codes.contains(code))
        return defaut_code_repete.arg(numero).arg(designation(rang), designation(porteurs_des_codes[code]));
    porteurs_des_codes.insert(code, rang);
    code_du_porteur(codes, rang) = code;
    return {};
}

// Les codes d'un fichier lu ; rien s'il est abîmé, et `defaut` dit pourquoi.
std::optional<Codes> lire(QIODevice& fichier, QString& defaut)
{
    const QStringList lignes = lignes_du_texte(QString::fromUtf8(fichier.readAll()));
    // The line count is checked before any line is read, so a file with nine lines reports the
    // shortage rather than a missing holder.
    if (lignes.size() != Code::nombre_codes) {
        defaut = (lignes.size() < Code::nombre_codes ? defaut_lignes_manquantes : defaut_lignes_en_trop)
                     .arg(lignes.size());
        return std::nullopt;
    }
    Codes codes;
    QHash<QString, int> porteurs_des_codes;
    Porteurs_vus porteurs_vus{};
    for (int i = 0; i < lignes.size(); ++i) {
        // Each call overwrites defaut; after a full pass with no fault, it is left empty.
        defaut = lire_ligne(lignes[i], i + 1, codes, porteurs_des_codes, porteurs_vus);
        if (!defaut.isEmpty())
            return std::nullopt;
    }
    return codes;
}
}

Codes codes_d_origine()
{
    Codes codes;
    for (int i = 0; i < Jeu::nombre_accuses; ++i)
        codes.personnels[i] = QString::fromUtf8(roster[i].code);
    codes.seconde_chance = QString::fromUtf8(code_de_la_seconde_chance);
    return codes;
}

Codes tirer()
{
    QRandomGenerator* hasard = QRandomGenerator::system();
    QList<int> mots;
    // Redraws until ten distinct word indices have been found, so the word list must hold at least
    // ten words for this loop to end.
    while (mots.size() < Code::nombre_codes) {
        const int mot = hasard->bounded(int(mots_des_codes.size()));
        if (!mots.contains(mot))
            mots.append(mot);
    }
    constexpr int nombres_a_deux_chiffres = 100;   // de 00 à 99
    Codes codes;
    // Word mots[rang] goes to holder rang; rank 9, the second chance, keeps its word alone because
    // the next loop adds digits only to personnels.
    for (int rang = 0; rang < Code::nombre_codes; ++rang)
        code_du_porteur(codes, rang) = QString::fromLatin1(mots_des_codes[mots[rang]]);
    for (QString& code : codes.personnels) {
        // Example: a draw of 7 becomes "07" through rightJustified to Code::chiffres, so every
        // personal code ends with exactly two digits.
        const int nombre = hasard->bounded(nombres_a_deux_chiffres);
        code += QString::number(nombre).rightJustified(Code::chiffres, QLatin1Char('0'));
    }
    return codes;
}

QString texte(const Codes& codes)
{
    QString resultat;
    for (int rang = 0; rang < Code::nombre_codes; ++rang)
        resultat += nom_du_porteur(rang) + separateur + code_du_porteur(codes, rang) + fin_ligne;
    return resultat;
}

std::optional<Codes> codes_en_vigueur(const QString& chemin, QString& defaut)
{
    QFile fichier(chemin);
    // A missing file gives the original codes and leaves defaut untouched; a file that exists but
    // cannot be opened is a fault and never falls back.
    if (!fichier.exists())
        return codes_d_origine();
    if (!fichier.open(QIODevice::ReadOnly)) {
        defaut = defaut_illisible;
        return std::nullopt;
    }
    return lire(fichier, defaut);
}

bool ecrire(const QString& chemin, const Codes& codes)
{
    // QSaveFile writes to a temporary file and replaces chemin only on commit; if it is destroyed
    // without a commit, the temporary is discarded and the old file stays.
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly))
        return false;
    const QByteArray octets = texte(codes).toUtf8();
    // A short write skips commit, so partial data never reaches chemin.
    return fichier.write(octets) == octets.size() && fichier.commit();
}
}
