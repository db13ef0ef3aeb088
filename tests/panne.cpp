// Le vrai programme coupé n'importe quand : « jouer » mène une soirée de test
// au hasard de sa graine et note chaque geste remercié dans un témoin ;
// tools/panne.sh le tue par SIGKILL à un instant tiré. « reprendre » charge la
// partie dans un programme neuf, la mène au bout et confronte le rôle au témoin :
// aucun bulletin remercié perdu ni compté deux fois, le temps repris à 10 s près,
// le deuxième sauvé jamais changé.
#include "partie_courte.h"
#include "repondeur.h"
#include "soiree.h"

#include "accuse.h"
#include "cadre_vote.h"

#include <QApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <random>

namespace {
using namespace Joueurs;

constexpr int page_intervote = 1;
constexpr int page_vote = 3;
constexpr int page_vote_final = 4;
constexpr int page_fin = 5;
constexpr int ecart_de_temps_admis_s = 10;
constexpr int penalite_finale = 15;
constexpr int intervalle_guet_ms = 200;
const QString merci = QStringLiteral(" merci d'avoir voté.");
const QString code_pris = QStringLiteral("Le code de la seconde chance a bien été pris en compte.");
const QString deuxieme_sauve = QStringLiteral("Le deuxième accusé sauvé est :");

// Le témoin : une ligne par geste remercié, écrite aussitôt (le noyau la garde
// après un SIGKILL).
class Temoin
{
public:
    explicit Temoin(const QString& chemin) : fichier(chemin) { fichier.open(QIODevice::WriteOnly | QIODevice::Append); }
    void noter(const QString& ligne)
    {
        fichier.write(ligne.toUtf8() + '\n');
        fichier.flush();
    }

private:
    QFile fichier;
};

// Ce que le témoin attend du geste en cours, noté quand l'écran le remercie.
struct Geste {
    QString ligne;
    QString texte_attendu;
};

class Joueur
{
public:
    Joueur(Soiree& soiree, Temoin& temoin, quint32 germe) : soiree(soiree), temoin(temoin), hasard(germe)
    {
        guet.setInterval(intervalle_guet_ms);
        QObject::connect(&guet, &QTimer::timeout, [this] { guetter(); });
        guet.start();
    }
    void jouer();

private:
    void guetter();
    void jouer_vote();
    void jouer_vote_final();
    void voter_final(int votant);
    void raccourcir();
    int au_hasard(int n) { return int(hasard() % quint32(n)); }

    Soiree& soiree;
    Temoin& temoin;
    std::mt19937 hasard;
    QTimer guet;
    Geste geste;
    bool deuxieme_note = false;
};

void Joueur::guetter()
{
    MainWindow& fenetre = soiree.fenetre();
    // Le compte à rebours du vote continue pendant un bulletin ouvert.
    if (soiree.page() == page_intervote || soiree.page() == page_vote || soiree.page() == page_vote_final)
        temoin.noter(QStringLiteral("temps %1 %2 %3")
                         .arg(fenetre.get_numero_vote())
                         .arg(fenetre.phase_finale())
                         .arg(fenetre.get_temps_restant_intervote()));
    if (!geste.ligne.isEmpty() && soiree.label("label_remerciement")->text().startsWith(geste.texte_attendu)) {
        temoin.noter(geste.ligne);
        geste = {};
    }
    if (!deuxieme_note && soiree.label("label_presentation_resultats")->text() == deuxieme_sauve) {
        temoin.noter(QStringLiteral("deuxieme %1").arg(soiree.label("label_resultats")->text()));
        deuxieme_note = true;
    }
}

// Le temps raccourci comme depuis les options : le journal le note avant que le
// témoin ne le voie ; coupé entre les deux, l'un ou l'autre temps est juste.
void Joueur::raccourcir()
{
    MainWindow& fenetre = soiree.fenetre();
    const int secondes = 1 + au_hasard(20);
    temoin.noter(QStringLiteral("reglage %1 %2 %3").arg(fenetre.get_numero_vote()).arg(fenetre.phase_finale()).arg(secondes));
    fenetre.set_temps_restant_intervote(secondes);
}

void Joueur::jouer_vote()
{
    MainWindow& fenetre = soiree.fenetre();
    const int vote = fenetre.get_numero_vote();
    QList<int> en_jeu;
    for (const Accuse* accuse : fenetre.get_accuses())
        if (!accuse->get_ecarte())
            en_jeu.append(accuse->get_index());
    for (int votant = 0; votant < 9; ++votant) {
        if (au_hasard(3) == 0)
            continue;
        const int cible = en_jeu[au_hasard(en_jeu.size())];
        geste = {QStringLiteral("bulletin %1 %2 %3").arg(vote).arg(votant).arg(cible),
                 fenetre.get_accuses()[votant]->get_nom() + merci};
        soiree.voter(codes[votant], cible, 200 + au_hasard(800));
        if (vote == 2 && votant == 4 && fenetre.get_etat_seconde_chance() == 0) {
            const int utilisateur = au_hasard(9);
            geste = {QStringLiteral("code %1 %2").arg(vote).arg(utilisateur), code_pris};
            PartieCourte::utiliser_code_seconde_chance(soiree, utilisateur);
            soiree.attendre([&] { return soiree.sous_page() == 0; }, limite_attente_ms);
        }
    }
    raccourcir();
    soiree.attendre([&] { return fenetre.get_numero_vote() != vote || fenetre.phase_finale(); }, limite_attente_ms);
    soiree.attendre_page(page_intervote, limite_attente_ms);
}

// Le tableau rempli comme au glisser-déposer : les écartés autres que le votant, au hasard.
void Joueur::voter_final(int votant)
{
    MainWindow& fenetre = soiree.fenetre();
    QList<int> a_classer;
    for (const Accuse* accuse : fenetre.get_accuses())
        if (accuse->get_ecarte() && accuse->get_index() != votant)
            a_classer.append(accuse->get_index());
    std::shuffle(a_classer.begin(), a_classer.end(), hasard);
    QStringList classement;
    for (int accuse : a_classer)
        classement.append(QString::number(accuse));
    geste = {QStringLiteral("final %1 %2").arg(votant).arg(classement.join(QLatin1Char(','))),
             fenetre.get_accuses()[votant]->get_nom() + merci};
    soiree.ouvrir_code();
    QTimer::singleShot(500, &fenetre, [this, a_classer] {
        for (int i = 0; i < a_classer.size(); ++i)
            soiree.widget<Cadre_vote>(qPrintable(QStringLiteral("cadre_%1").arg(i + 1)))
                ->placer_nom(soiree.fenetre().get_accuses()[a_classer[i]]->get_nom());
        soiree.bouton("bouton_valider_vote_final")->click();
    });
    soiree.taper_code(codes[votant]);
}

void Joueur::jouer_vote_final()
{
    for (int votant = 0; votant < 9; ++votant)
        if (au_hasard(2) == 0)
            voter_final(votant);
    raccourcir();
    soiree.attendre_page(page_fin, limite_attente_ms);
}

void Joueur::jouer()
{
    QTest::mouseClick(soiree.bouton("bouton_test"), Qt::LeftButton);
    soiree.attendre_page(page_intervote, limite_attente_ms);
    while (!soiree.fenetre().phase_finale())
        jouer_vote();
    jouer_vote_final();
    temoin.noter(QStringLiteral("fin"));
}

// Le témoin relu : chaque geste remercié, le dernier temps vu et le deuxième sauvé.
struct Lu {
    QList<QStringList> bulletins;
    QList<QStringList> finaux;
    QStringList code;
    QStringList dernier_temps;
    // Un réglage du temps noté après le dernier relevé du témoin.
    QStringList reglage;
    QString deuxieme;
};

Lu relire(const QString& chemin)
{
    Lu lu;
    QFile fichier(chemin);
    fichier.open(QIODevice::ReadOnly);
    for (const QByteArray& brute : fichier.readAll().split('\n')) {
        const QStringList mots = QString::fromUtf8(brute).split(QLatin1Char(' '));
        if (mots[0] == QLatin1String("bulletin"))
            lu.bulletins.append(mots);
        else if (mots[0] == QLatin1String("final"))
            lu.finaux.append(mots);
        else if (mots[0] == QLatin1String("code"))
            lu.code = mots;
        else if (mots[0] == QLatin1String("temps") && mots.size() == 4) {
            lu.dernier_temps = mots;
            lu.reglage.clear();
        } else if (mots[0] == QLatin1String("reglage"))
            lu.reglage = mots;
        else if (mots[0] == QLatin1String("deuxieme"))
            lu.deuxieme = mots.mid(1).join(QLatin1Char(' '));
    }
    return lu;
}

class Verificateur
{
public:
    explicit Verificateur(const QList<Accuse*>& accuses) : accuses(accuses) {}
    void defaut(const QString& genre, const QString& detail) { defauts.append(genre + QLatin1Char(' ') + detail); }
    void bulletins(const Lu& lu, int votes_tenus);
    void finaux(const Lu& lu);
    QStringList defauts;

private:
    const QList<Accuse*>& accuses;
};

// Un bulletin remercié est celui du rôle ; chaque voix reçue vient d'un bulletin
// (ou d'une abstention, contre soi) : aucune n'est comptée deux fois.
void Verificateur::bulletins(const Lu& lu, int votes_tenus)
{
    for (const QStringList& b : lu.bulletins)
        if (accuses[b[2].toInt()]->get_vote_emis(b[1].toInt() - 1) != b[3].toInt())
            defaut(QStringLiteral("perdu"), b.join(QLatin1Char(' ')));
    for (int k = 0; k < votes_tenus; ++k)
        for (const Accuse* cible : accuses) {
            int emis = 0;
            for (const Accuse* votant : accuses)
                emis += votant->get_vote_emis(k) == cible->get_index() ? 1 : 0;
            if (emis != cible->get_votes_recus(k))
                defaut(QStringLiteral("double"), QStringLiteral("vote %1 %2").arg(k + 1).arg(cible->get_nom()));
        }
    if (!lu.code.isEmpty() && accuses[lu.code[2].toInt()]->get_vote_seconde_chance() != lu.code[1].toInt())
        defaut(QStringLiteral("perdu"), lu.code.join(QLatin1Char(' ')));
}

// Les points finaux sont ceux des classements donnés et des pénalités, rien de plus.
void Verificateur::finaux(const Lu& lu)
{
    for (const QStringList& f : lu.finaux) {
        const QStringList classement = f[2].split(QLatin1Char(','));
        if (accuses[f[1].toInt()]->get_classement_donne(0) != classement[0].toInt())
            defaut(QStringLiteral("perdu"), f.join(QLatin1Char(' ')));
    }
    std::array<int, 9> points{};
    for (const Accuse* votant : accuses) {
        if (votant->get_classement_donne(0) == votant->get_index() && votant->get_classement_donne(1) == 0) {
            points[votant->get_index()] += penalite_finale;
            continue;
        }
        const int cases = votant->get_ecarte() ? 7 : 8;
        for (int i = 0; i < cases; ++i)
            points[votant->get_classement_donne(i)] += i + 1;
    }
    for (const Accuse* accuse : accuses)
        if (points[accuse->get_index()] != accuse->get_votes_recus(9))
            defaut(QStringLiteral("double"), QStringLiteral("points finaux de %1").arg(accuse->get_nom()));
}

int reprendre(Soiree& soiree, const QString& chemin_temoin, quint32 germe)
{
    const Lu lu = relire(chemin_temoin);
    MainWindow& fenetre = soiree.fenetre();
    Repondeur repondeur;
    QTest::mouseClick(soiree.bouton("bouton_charger"), Qt::LeftButton);
    Verificateur verificateur(fenetre.get_accuses());
    // Coupée pendant l'introduction, la soirée n'a encore rien à reprendre : la
    // boîte « pas de sauvegarde » est la réponse attendue.
    if (lu.dernier_temps.isEmpty() && soiree.page() == 0) {
        std::printf("germe %u : coupée avant le vote 1, rien à reprendre : ok\n", germe);
        return 0;
    }
    if (!repondeur.boites().isEmpty())
        verificateur.defaut(QStringLiteral("boite"), repondeur.boites().first().texte);
    // Le temps repris est celui du vote coupé, à dix secondes près.
    if (soiree.page() == page_intervote && !lu.dernier_temps.isEmpty()
        && lu.dernier_temps[1].toInt() == fenetre.get_numero_vote()
        && (lu.dernier_temps[2] == QLatin1String("1")) == fenetre.phase_finale()
        && qAbs(lu.dernier_temps[3].toInt() - fenetre.get_temps_restant_intervote()) > ecart_de_temps_admis_s
        && (lu.reglage.isEmpty()
            || qAbs(lu.reglage[3].toInt() - fenetre.get_temps_restant_intervote()) > ecart_de_temps_admis_s))
        verificateur.defaut(QStringLiteral("temps"), QStringLiteral("%1 au lieu de %2")
                                                         .arg(fenetre.get_temps_restant_intervote())
                                                         .arg(lu.dernier_temps[3]));
    // La suite, sans autre bulletin : chaque vote clos aussitôt.
    while (soiree.page() != page_fin) {
        if (soiree.page() == page_intervote)
            fenetre.set_temps_restant_intervote(1);
        if (!soiree.attendre([&] { return soiree.page() != page_intervote || soiree.page() == page_fin; },
                             limite_attente_ms)
            || !soiree.attendre([&] { return soiree.page() == page_intervote || soiree.page() == page_fin; },
                                limite_attente_ms)) {
            verificateur.defaut(QStringLiteral("bloque"), QString::number(soiree.page()));
            break;
        }
    }
    verificateur.bulletins(lu, fenetre.get_numero_vote());
    verificateur.finaux(lu);
    QString deuxieme;
    for (const Accuse* accuse : fenetre.get_accuses())
        if (accuse->get_sauve() && accuse->get_ecarte())
            deuxieme = accuse->get_nom();
    if (!lu.deuxieme.isEmpty() && deuxieme != lu.deuxieme)
        verificateur.defaut(QStringLiteral("change"), lu.deuxieme + QStringLiteral(" devenu ") + deuxieme);
    std::printf("germe %u : %s\n", germe,
                verificateur.defauts.isEmpty() ? "ok" : qPrintable(verificateur.defauts.join(QStringLiteral(" ; "))));
    return verificateur.defauts.isEmpty() ? 0 : 1;
}
}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 4)
        return 2;
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const quint32 germe = QString::fromLocal8Bit(argv[2]).toUInt();
    const QString chemin_temoin = QString::fromLocal8Bit(argv[3]);
    Soiree soiree;
    if (mode == QLatin1String("reprendre"))
        return reprendre(soiree, chemin_temoin, germe);
    Temoin temoin(chemin_temoin);
    Joueur joueur(soiree, temoin, germe);
    joueur.jouer();
    return 0;
}
