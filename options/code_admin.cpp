/*
 * Checks and stores the admin code as a salted, slow PBKDF2-SHA256 hash kept on a single line of a
 * file. verifier lowercases the input. With no file, it compares the input against the built-in
 * code. If the file exists but cannot be opened or parsed, it returns fichier_abime. Otherwise it
 * derives a hash with the stored salt and iteration count and compares it with the stored hash.
 * enregistrer draws a fresh random salt and writes the line through QSaveFile.
 */
#include "code_admin.h"

#include "constantes.h"

#include <QCryptographicHash>
#include <QFile>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStringList>
#include <optional>

namespace CodeAdmin {

namespace {
// Une ligne : « pbkdf2-sha256;itérations;sel;empreinte », sel et empreinte en hexadécimal.
const QByteArray methode = QByteArrayLiteral("pbkdf2-sha256");
constexpr char separateur = ';';
constexpr int nombre_champs = 4;
// Au-delà, une vérification figerait la fenêtre d'options : le fichier est tenu pour abîmé.
constexpr int iterations_max = 10 * Code::iterations_empreinte_admin;

struct Empreinte {
    int iterations = 0;
    QByteArray sel;
    QByteArray valeur;
};

// The code is hashed as UTF-8 bytes, and the output length is fixed, which lets lire reject a
// stored hash of any other size.
QByteArray deriver(const QString& code, const QByteArray& sel, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, code.toUtf8(), sel, iterations,
                                              Code::octets_empreinte_admin);
}

// Accepts only lowercase hex with an even, non-zero length. toHex writes lowercase, so a file that
// was edited to uppercase counts as damaged.
bool hexadecimal(const QByteArray& texte)
{
    if (texte.isEmpty() || texte.size() % 2 != 0)
        return false;
    for (char c : texte)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

std::optional<Empreinte> lire(QFile& fichier)
{
    if (!fichier.open(QIODevice::ReadOnly))
        return std::nullopt;
    // trimmed drops the newline that enregistrer appends, so the last field still passes the hex
    // check.
    const QList<QByteArray> champs = fichier.readAll().trimmed().split(separateur);
    if (champs.size() != nombre_champs || champs[0] != methode || !hexadecimal(champs[2]) || !hexadecimal(champs[3]))
        return std::nullopt;
    bool nombre = false;
    Empreinte empreinte{champs[1].toInt(&nombre), QByteArray::fromHex(champs[2]), QByteArray::fromHex(champs[3])};
    if (!nombre || empreinte.iterations < 1 || empreinte.iterations > iterations_max
        || empreinte.valeur.size() != Code::octets_empreinte_admin)
        return std::nullopt;
    return empreinte;
}
}

Verdict verifier(const QString& saisie, const QString& chemin)
{
    // Lowercasing here and in enregistrer makes the code case-insensitive.
    const QString code = saisie.toLower();
    QFile fichier(chemin);
    // Only a missing file falls back to the built-in code. An existing but unreadable file goes to
    // lire and is reported as damaged.
    if (!fichier.exists())
        return code == QLatin1String(Code::admin_d_origine) ? Verdict::accepte : Verdict::refuse;
    const std::optional<Empreinte> empreinte = lire(fichier);
    if (!empreinte)
        return Verdict::fichier_abime;
    return deriver(code, empreinte->sel, empreinte->iterations) == empreinte->valeur ? Verdict::accepte
                                                                                      : Verdict::refuse;
}

bool enregistrer(const QString& code, const QString& chemin)
{
    constexpr int valeurs_d_un_octet = 256;
    QByteArray sel;
    for (int i = 0; i < Code::octets_sel_admin; ++i)
        sel.append(char(QRandomGenerator::system()->bounded(valeurs_d_un_octet)));
    const QByteArray ligne = methode + separateur + QByteArray::number(Code::iterations_empreinte_admin) + separateur
                             + sel.toHex() + separateur
                             + deriver(code.toLower(), sel, Code::iterations_empreinte_admin).toHex() + '\n';
    QSaveFile fichier(chemin);
    // If open or write fails, commit is skipped and QSaveFile discards its temporary file, so the
    // previous code file stays in place.
    return fichier.open(QIODevice::WriteOnly) && fichier.write(ligne) == ligne.size() && fichier.commit();
}
}
