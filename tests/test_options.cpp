// La fenêtre d'options ne s'ouvre qu'au code admin, que l'organisateur peut changer
// (gardé sous une empreinte, jamais en clair), et ne change que les durées des
// votes 2 à 9 et le temps restant du compte à rebours.
#include "demarrage.h"
#include "fenetre_options.h"
#include "garde_messages.h"
#include "mainwindow.h"
#include "repondeur.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {
// Indices of the dialog's stacked pages, in the order checked by pages_et_boites: Code_admin,
// Panneau_admin, Modif_temps_votes, Modif_temps_instant, Modif_code_admin.
constexpr int page_code = 0;
constexpr int page_panneau = 1;
constexpr int page_temps_votes = 2;
constexpr int page_temps_instant = 3;
constexpr int page_code_admin_a_changer = 4;
// How long the wrong-code message stays up, in milliseconds; a refused OK click is expected to
// block for about this long.
constexpr int duree_message_ms = 2000;
// Un minuteur grossier de Qt peut sonner jusqu'à 5 % en avance.
constexpr int duree_message_min_ms = duree_message_ms * 95 / 100;
// Default vote durations in seconds, where index 0 is vote 1. For example, 1500 s shows as "25
// min" and 1200 s as "20 min" in boites_par_defaut.
const QList<int> calendrier_defaut = {1500, 1200, 1200, 900, 900, 600, 600, 600, 600};

// Messages de Qt reçus pendant un test, pour y repérer une boucle relancée.
QStringList messages_recus;
// The handler active before noter_message was installed. noter_message forwards every message to
// it, so output still appears as usual.
QtMessageHandler gestionnaire_precedent = nullptr;

// Records each message's text before passing it on; second_ok_pendant_le_message scans these for a
// restarted event loop.
void noter_message(QtMsgType type, const QMessageLogContext& contexte, const QString& message)
{
    messages_recus << message;
    gestionnaire_precedent(type, contexte, message);
}
}

// Tests for Fenetre_options, run against one shared MainWindow. Before each test, init removes the
// admin-code file, resets the schedule and the remaining time, then builds a new dialog. Most
// tests unlock with the default code, move through the stacked pages and check what the dialog
// wrote back into the main window or into the admin-code file.
class TestOptions : public QObject
{
    Q_OBJECT

private:
    // Built once in initTestCase and shared by every test; init resets what the dialog can change.
    std::unique_ptr<MainWindow> fenetre;
    // Rebuilt by rouvrir with fenetre as parent, so each test starts from a new dialog on the code
    // page.
    std::unique_ptr<Fenetre_options> options;

    template <typename T>
    T* element(const char* nom)
    {
        // Looks up a descendant of the dialog by type and name; nothing is logged on a miss, and
        // callers use the result directly.
        return options->findChild<T*>(QLatin1String(nom));
    }

    int page()
    {
        // Current page index of the dialog's stack, compared with the page_ constants.
        return element<QStackedWidget>("stackedWidget")->currentIndex();
    }

    void cliquer(const char* nom)
    {
        element<QPushButton>(nom)->click();
    }

    // Fills the admin field, clicks OK and returns how long the click took, in milliseconds. The
    // tests expect an accepted code to return at once and a refused one to block for about
    // duree_message_ms, so this duration tells the two cases apart.
    qint64 essayer_code(const QString& code)
    {
        element<QLineEdit>("ligne_code_admin")->setText(code);
        QElapsedTimer chrono;
        chrono.start();
        cliquer("bouton_ok_code_admin");
        return chrono.elapsed();
    }

    // Unlocks with the default code, then clicks the given panel button. It needs the dialog on
    // the code page with no admin-code file present, which init provides.
    void ouvrir_page(const char* bouton)
    {
        essayer_code(QStringLiteral("margot"));
        cliquer(bouton);
    }

    // Le nouveau code tapé deux fois (accents compris, que QTest ne sait pas frapper), puis Valider.
    void taper_nouveau_code(const QString& code, const QString& confirmation)
    {
        element<QLineEdit>("ligne_nouveau_code_admin")->setText(code);
        element<QLineEdit>("ligne_confirmation_code_admin")->setText(confirmation);
        cliquer("bouton_valider_code_admin");
    }

    static const QRegularExpression& forme_empreinte()
    {
        // Expected file content: method name, 200000 iterations, 32 hex digits of salt and 64 of
        // hash separated by semicolons, then one newline and nothing else. The pattern is static,
        // so it is compiled only once.
        static const QRegularExpression forme(QStringLiteral("^pbkdf2-sha256;200000;[0-9a-f]{32};[0-9a-f]{64}\\n$"));
        return forme;
    }

    QByteArray fichier_code_admin()
    {
        QFile fichier(fenetre->get_chemin_code_admin());
        // A missing or unreadable file gives an empty array, which then fails the pattern match.
        return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
    }

    void rouvrir()
    {
        // The new dialog is created before the old one is destroyed by the assignment; it reads
        // fenetre's current schedule when built, as calendrier_relu_a_l_ouverture checks.
        options = std::make_unique<Fenetre_options>(fenetre.get());
    }

private slots:
    // La fenêtre principale, lente à construire avec tous ses sons, sert à
    // tous les tests ; son calendrier est remis à zéro avant chacun.
    void initTestCase()
    {
        // Test mode makes QStandardPaths return test-specific directories. It is switched on
        // before MainWindow is built, so any path computed during construction uses them.
        QStandardPaths::setTestModeEnabled(true);
        // Installed before MainWindow is built, so its construction messages are recorded too; the
        // old handler is kept for forwarding.
        gestionnaire_precedent = qInstallMessageHandler(noter_message);
        fenetre = std::make_unique<MainWindow>();
    }

    // Chaque test commence avec le code admin d'origine.
    void init()
    {
        // With no file present, the built-in admin code opens the options again, as
        // code_admin_abime shows after deleting a damaged file.
        QFile::remove(fenetre->get_chemin_code_admin());
        for (int k = 0; k < calendrier_defaut.size(); ++k)
            fenetre->set_temps_vote(calendrier_defaut[k], k);
        fenetre->set_temps_restant_intervote(0);
        // The dialog is rebuilt after the reset, so its combos show the default schedule.
        rouvrir();
        // Cleared last, so messages from the reset and from building the dialog are not counted
        // against the test.
        messages_recus.clear();
    }

    void cleanup()
    {
        // Only the dialog is dropped; fenetre lives on until cleanupTestCase.
        options.reset();
    }

    void cleanupTestCase()
    {
        fenetre.reset();
    }

    void ouverture()
    {
        QCOMPARE(options->windowTitle(), QStringLiteral("Options"));
        QCOMPARE(options->parentWidget(), fenetre.get());
        QCOMPARE(page(), page_code);
        auto* erreur = element<QLabel>("label_code_errone");
        QCOMPARE(erreur->text(), QStringLiteral("Code erroné !"));
        QVERIFY(erreur->isHidden());
        // The error label keeps its space while hidden, so the page layout does not shift when the
        // message appears.
        QVERIFY(erreur->sizePolicy().retainSizeWhenHidden());
        auto* minutes = element<QLineEdit>("ligne_nombre_minutes");
        QCOMPARE(minutes->text(), QStringLiteral("5"));
        // The validator allows 0 to 99 minutes; minutes_tapees checks what it does to typed keys.
        auto* validateur = qobject_cast<const QIntValidator*>(minutes->validator());
        QVERIFY(validateur);
        QCOMPARE(validateur->bottom(), 0);
        QCOMPARE(validateur->top(), 99);
    }

    void formulaire_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("points");

        QTest::newRow("label_code_admin") << "label_code_admin" << "Veuillez entrer le code admin :" << 20;
        QTest::newRow("bouton_ok_code_admin") << "bouton_ok_code_admin" << "OK" << 13;
        QTest::newRow("label_choix_param") << "label_choix_param" << "Choisissez le paramètre à modifier :" << 20;
        QTest::newRow("bouton_changer_temps_instant") << "bouton_changer_temps_instant"
                                                      << "Changer le temps du vote en cours" << 15;
        QTest::newRow("label_aide") << "label_aide"
                                    << "Les temps du vote 1 et du vote final ne sont pas ajustables de cette manière." << 9;
        QTest::newRow("label_vote_final") << "label_vote_final" << "Vote final" << 13;
        QTest::newRow("label_explications_temps_en_cours") << "label_explications_temps_en_cours"
                                                           << "Ne fonctionne que pendant le compte à rebours d'un vote." << 10;
        QTest::newRow("label_explications_temps_en_cours_2") << "label_explications_temps_en_cours_2"
                                                             << "La valeur renseignée remplacera le temps restant actuel." << 10;
        QTest::newRow("label_saisir_minutes") << "label_saisir_minutes" << "Saisissez le nombre de minutes :" << 13;
        QTest::newRow("bouton_valider_temps_en_cours") << "bouton_valider_temps_en_cours" << "Valider" << 15;
        QTest::newRow("bouton_changer_code_admin") << "bouton_changer_code_admin" << "Changer le code admin" << 15;
        QTest::newRow("bouton_nouveaux_codes") << "bouton_nouveaux_codes" << "Nouveaux codes pour la soirée" << 15;
        QTest::newRow("label_nouveaux_codes")
            << "label_nouveaux_codes"
            << "Tire les codes personnels et celui de la seconde chance, puis écrit leurs cartes. Jamais pendant une soirée."
            << 10;
        QTest::newRow("label_modifier_code_admin") << "label_modifier_code_admin" << "Changer le code admin" << 20;
        QTest::newRow("label_explications_code_admin") << "label_explications_code_admin"
                                                       << "Au moins 6 caractères ; majuscules et minuscules se valent." << 10;
        QTest::newRow("label_nouveau_code_admin") << "label_nouveau_code_admin" << "Nouveau code :" << 13;
        QTest::newRow("label_confirmation_code_admin") << "label_confirmation_code_admin" << "Retapez-le :" << 13;
        QTest::newRow("bouton_retour_code_admin") << "bouton_retour_code_admin" << "Retour" << 15;
        QTest::newRow("bouton_valider_code_admin") << "bouton_valider_code_admin" << "Valider" << 15;
    }

    void formulaire()
    {
        QFETCH(QString, nom);
        QFETCH(QString, texte);
        QFETCH(int, points);

        QWidget* widget = options->findChild<QWidget*>(nom);
        QVERIFY(widget);
        QCOMPARE(widget->property("text").toString(), texte);
        QCOMPARE(widget->font().pointSize(), points);
        // Every row here has a size, and the resolve mask must show that only the size was set.
        QCOMPARE(widget->font().resolve(), uint(QFont::SizeResolved));
    }

    // Le code administrateur se tape devant les joueurs : il ne s'affiche pas,
    // pas plus que le nouveau code tapé deux fois pour le changer.
    void code_admin_masque()
    {
        auto* champ = element<QLineEdit>("ligne_code_admin");
        QCOMPARE(champ->echoMode(), QLineEdit::Password);
        QTest::keyClicks(champ, QStringLiteral("margot"));
        QCOMPARE(champ->text(), QStringLiteral("margot"));
        QVERIFY(!champ->displayText().contains(QLatin1String("margot")));
        cliquer("bouton_ok_code_admin");
        QCOMPARE(page(), page_panneau);
        // After unlocking, both fields used to change the code must mask their text as well.
        for (const char* nom : {"ligne_nouveau_code_admin", "ligne_confirmation_code_admin"})
            QCOMPARE(element<QLineEdit>(nom)->echoMode(), QLineEdit::Password);
    }

    void pages_et_boites()
    {
        auto* pile = element<QStackedWidget>("stackedWidget");
        QStringList pages;
        for (int i = 0; i < pile->count(); ++i)
            pages << pile->widget(i)->objectName();
        QCOMPARE(pages, (QStringList{"Code_admin", "Panneau_admin", "Modif_temps_votes", "Modif_temps_instant",
                                     "Modif_code_admin"}));
        // Every combo in the dialog has a fixed 150-pixel width, a fixed height and a 13-point
        // font.
        for (QComboBox* boite : options->findChildren<QComboBox*>()) {
            QCOMPARE(boite->minimumWidth(), 150);
            QCOMPARE(boite->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
            QCOMPARE(boite->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
            QCOMPARE(boite->font().pointSize(), 13);
        }
        // The count is checked after the loop, since an empty result would pass the loop without
        // checking anything.
        QCOMPARE(options->findChildren<QComboBox*>().size(), 10);
    }

    void code_admin_data()
    {
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<bool>("accepte");

        // Case is ignored but nothing is trimmed: added spaces, a letter missing or added, or an
        // empty field are all refused.
        QTest::newRow("exact") << "margot" << true;
        QTest::newRow("capitales") << "MARGOT" << true;
        QTest::newRow("initiale") << "Margot" << true;
        QTest::newRow("melange") << "mArGoT" << true;
        QTest::newRow("espace final") << "margot " << false;
        QTest::newRow("espace initial") << " margot" << false;
        QTest::newRow("tronque") << "margo" << false;
        QTest::newRow("allonge") << "margots" << false;
        QTest::newRow("vide") << "" << false;
    }

    void code_admin()
    {
        QFETCH(QString, saisie);
        QFETCH(bool, accepte);

        auto* erreur = element<QLabel>("label_code_errone");
        bool message_affiche = false;
        // A single-shot timer fires at 1000 ms, halfway through the message. A refused click keeps
        // processing events while it waits, so the lambda records whether the error label is
        // visible at that moment. It is only read for refused codes.
        QTimer temoin;
        temoin.setSingleShot(true);
        connect(&temoin, &QTimer::timeout, [&] { message_affiche = erreur->isVisible(); });
        temoin.start(duree_message_ms / 2);
        // The dialog is shown so the error label can report itself as visible; a hidden dialog's
        // children are never visible.
        options->show();
        const qint64 duree = essayer_code(saisie);

        QCOMPARE(page(), accepte ? page_panneau : page_code);
        if (accepte) {
            QVERIFY(duree < duree_message_ms);
        } else {
            QVERIFY(message_affiche);
            // The 1900 ms floor allows for a coarse timer firing early.
            QVERIFY2(duree >= duree_message_min_ms, qPrintable(QString::number(duree)));
            // Once the wait ends, the message is hidden again and the field is emptied.
            QVERIFY(erreur->isHidden());
            QCOMPARE(element<QLineEdit>("ligne_code_admin")->text(), QString());
        }
    }

    // Un second OK pendant le message ne relance ni la boucle ni l'attente :
    // l'essai suivant a bien ses deux secondes entières.
    void second_ok_pendant_le_message_data()
    {
        QTest::addColumn<QString>("second_code");
        QTest::addColumn<int>("page_attendue");

        QTest::newRow("encore faux") << "faux" << page_code;
        QTest::newRow("juste") << "Margot" << page_panneau;
    }

    void second_ok_pendant_le_message()
    {
        QFETCH(QString, second_code);
        QFETCH(int, page_attendue);

        auto* erreur = element<QLabel>("label_code_errone");
        qint64 duree_second_essai = -1;
        bool message_toujours_la = false;
        int page_pendant = -1;
        QTimer second_essai;
        second_essai.setSingleShot(true);
        // Fires at 500 ms, inside the first refused code's wait, and clicks OK again from there.
        // That nested click must return within 1000 ms, find the message still up, and leave the
        // page at the expected one; a correct code is accepted even during the message.
        connect(&second_essai, &QTimer::timeout, [&] {
            duree_second_essai = essayer_code(second_code);
            message_toujours_la = !erreur->isHidden();
            page_pendant = page();
        });
        second_essai.start(duree_message_ms / 4);
        options->show();
        essayer_code(QStringLiteral("faux"));

        QVERIFY(duree_second_essai >= 0);
        QVERIFY(duree_second_essai < duree_message_ms / 2);
        QVERIFY(message_toujours_la);
        QCOMPARE(page_pendant, page_attendue);
        QCOMPARE(page(), page_attendue);
        QVERIFY(erreur->isHidden());
        // Qt logs a warning containing exec when an event loop that is already running is started
        // again; no such message may appear.
        for (const QString& message : messages_recus)
            QVERIFY2(!message.contains(QLatin1String("exec")), qPrintable(message));

        if (page_attendue == page_code)
            QVERIFY(essayer_code(QStringLiteral("faux")) >= duree_message_min_ms);
    }

    void boites_par_defaut_data()
    {
        QTest::addColumn<QString>("boite");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("nombre");
        QTest::addColumn<bool>("active");

        // Vote 1 has four choices and the final vote one, and both combos are disabled; votes 2 to
        // 9 have three choices each.
        QTest::newRow("vote 1") << "comboBox_vote_1" << "25 min" << 4 << false;
        QTest::newRow("vote 2") << "comboBox_vote_2" << "20 min" << 3 << true;
        QTest::newRow("vote 3") << "comboBox_vote_3" << "20 min" << 3 << true;
        QTest::newRow("vote 4") << "comboBox_vote_4" << "15 min" << 3 << true;
        QTest::newRow("vote 5") << "comboBox_vote_5" << "15 min" << 3 << true;
        QTest::newRow("vote 6") << "comboBox_vote_6" << "10 min" << 3 << true;
        QTest::newRow("vote 9") << "comboBox_vote_9" << "10 min" << 3 << true;
        QTest::newRow("vote final") << "comboBox_vote_final" << "20 min" << 1 << false;
    }

    void boites_par_defaut()
    {
        QFETCH(QString, boite);
        QFETCH(QString, texte);
        QFETCH(int, nombre);
        QFETCH(bool, active);

        auto* combo = options->findChild<QComboBox*>(boite);
        QVERIFY(combo);
        QCOMPARE(combo->currentText(), texte);
        QCOMPARE(combo->count(), nombre);
        QCOMPARE(combo->isEnabled(), active);
        // The first item is "20 min" for the one-item final-vote combo and "10 min" for every
        // other combo.
        QCOMPARE(combo->itemText(0), QString::fromLatin1(nombre == 1 ? "20 min" : "10 min"));
    }

    void retour_ou_valider_data()
    {
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<int>("secondes");
        QTest::addColumn<QString>("texte");

        QTest::newRow("retour") << "bouton_retour_modif_votes" << 1200 << "20 min";
        QTest::newRow("valider") << "bouton_valider_modif_votes" << 900 << "15 min";
    }

    void retour_ou_valider()
    {
        QFETCH(QString, bouton);
        QFETCH(int, secondes);
        QFETCH(QString, texte);

        ouvrir_page("bouton_changer_temps_votes");
        QCOMPARE(page(), page_temps_votes);
        // Index 1 of the vote 2 combo is "15 min". Back must reset the combo to "20 min" and keep
        // 1200 s; Validate must write 900 s at schedule index 1.
        element<QComboBox>("comboBox_vote_2")->setCurrentIndex(1);
        // Les boîtes grisées ne sont jamais lues, même changées par ailleurs.
        element<QComboBox>("comboBox_vote_1")->setCurrentIndex(0);
        options->findChild<QPushButton*>(bouton)->click();

        QCOMPARE(page(), page_panneau);
        QCOMPARE(element<QComboBox>("comboBox_vote_2")->currentText(), texte);
        QList<int> attendu = calendrier_defaut;
        attendu[1] = secondes;
        QCOMPARE(fenetre->get_temps_votes(), attendu);
    }

    // En mode test le calendrier vaut 180 s partout : aucune boîte ne le montre.
    void calendrier_hors_liste()
    {
        // 180 s matches no choice, so on reopening each combo falls back to its first item.
        // Validating then writes 600 s for votes 2 to 9, while vote 1 keeps 180 because its
        // disabled combo is never read.
        for (int k = 0; k < calendrier_defaut.size(); ++k)
            fenetre->set_temps_vote(180, k);
        rouvrir();
        for (const char* nom : {"comboBox_vote_1", "comboBox_vote_2", "comboBox_vote_9"})
            QCOMPARE(element<QComboBox>(nom)->currentText(), QStringLiteral("10 min"));

        ouvrir_page("bouton_changer_temps_votes");
        cliquer("bouton_valider_modif_votes");
        QCOMPARE(fenetre->get_temps_votes(), (QList<int>{180, 600, 600, 600, 600, 600, 600, 600, 600}));
    }

    void calendrier_relu_a_l_ouverture()
    {
        // The dialog reads the schedule when it is built: 600 s for vote 2 shows as "10 min", and
        // 1200 s for vote 9 shows as "20 min".
        fenetre->set_temps_vote(600, 1);
        fenetre->set_temps_vote(1200, 8);
        rouvrir();
        QCOMPARE(element<QComboBox>("comboBox_vote_2")->currentText(), QStringLiteral("10 min"));
        QCOMPARE(element<QComboBox>("comboBox_vote_9")->currentText(), QStringLiteral("20 min"));
    }

    void temps_restant_data()
    {
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<int>("secondes");

        // Preset remaining time that only the Back row must leave unchanged; "3" becomes 3 × 60 =
        // 180 s, and an empty field counts as 0.
        const int inchange = 4242;
        QTest::newRow("3 minutes") << "bouton_valider_temps_en_cours" << "3" << 180;
        QTest::newRow("zero") << "bouton_valider_temps_en_cours" << "0" << 0;
        QTest::newRow("vide") << "bouton_valider_temps_en_cours" << "" << 0;
        QTest::newRow("retour") << "bouton_retour_temps_en_cours" << "3" << inchange;
    }

    void temps_restant()
    {
        QFETCH(QString, bouton);
        QFETCH(QString, saisie);
        QFETCH(int, secondes);

        fenetre->set_temps_restant_intervote(4242);
        ouvrir_page("bouton_changer_temps_instant");
        QCOMPARE(page(), page_temps_instant);
        element<QLineEdit>("ligne_nombre_minutes")->setText(saisie);
        options->findChild<QPushButton*>(bouton)->click();

        // In every row the field goes back to "5", the page returns to the panel, and the vote
        // schedule stays at its defaults.
        QCOMPARE(fenetre->get_temps_restant_intervote(), secondes);
        QCOMPARE(element<QLineEdit>("ligne_nombre_minutes")->text(), QStringLiteral("5"));
        QCOMPARE(page(), page_panneau);
        QCOMPARE(fenetre->get_temps_votes(), calendrier_defaut);
    }

    // Les compteurs n'ont que cinq chiffres : au-delà de 99 minutes, le chiffre
    // de trop est refusé à la frappe, comme tout ce qui n'est pas un nombre.
    void minutes_tapees_data()
    {
        QTest::addColumn<QString>("frappe");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("secondes");

        // Keys the validator refuses are dropped as they are typed: "100" keeps "10" (600 s), "-3"
        // loses the minus (180 s), and "1a5" loses the letter (900 s).
        QTest::newRow("99 acceptées") << "99" << "99" << 5940;
        QTest::newRow("100 refusées") << "100" << "10" << 600;
        QTest::newRow("120 refusées") << "120" << "12" << 720;
        QTest::newRow("ancien maximum 2000") << "2000" << "20" << 1200;
        QTest::newRow("un chiffre") << "7" << "7" << 420;
        QTest::newRow("zéro") << "0" << "0" << 0;
        QTest::newRow("signe moins") << "-3" << "3" << 180;
        QTest::newRow("lettre") << "1a5" << "15" << 900;
    }

    void minutes_tapees()
    {
        QFETCH(QString, frappe);
        QFETCH(QString, texte);
        QFETCH(int, secondes);

        ouvrir_page("bouton_changer_temps_instant");
        auto* champ = element<QLineEdit>("ligne_nombre_minutes");
        // The field starts at "5", so it is cleared first; otherwise the typed keys would be added
        // to that digit.
        champ->clear();
        QTest::keyClicks(champ, frappe);
        QCOMPARE(champ->text(), texte);
        // Every text the field keeps is acceptable input, so validating is never blocked.
        QVERIFY(champ->hasAcceptableInput());
        cliquer("bouton_valider_temps_en_cours");
        QCOMPARE(fenetre->get_temps_restant_intervote(), secondes);
    }

    void chaque_ouverture_repart_du_code()
    {
        // Unsaved minutes and the unlocked state do not survive a rebuild: the new dialog is back
        // on the code page with "5" and an empty code field.
        ouvrir_page("bouton_changer_temps_instant");
        element<QLineEdit>("ligne_nombre_minutes")->setText(QStringLiteral("12"));
        rouvrir();
        QCOMPARE(page(), page_code);
        QCOMPARE(element<QLineEdit>("ligne_nombre_minutes")->text(), QStringLiteral("5"));
        QCOMPARE(element<QLineEdit>("ligne_code_admin")->text(), QString());
    }

    void fermer()
    {
        // The dialog is shown first, so being hidden after the Close click proves the click hid
        // it; the schedule must stay unchanged.
        options->show();
        ouvrir_page("bouton_fermer");
        QVERIFY(!options->isVisible());
        QCOMPARE(fenetre->get_temps_votes(), calendrier_defaut);
    }

    // Le nouveau code, tapé deux fois en casses différentes, accents et espace
    // compris, ouvre les options ; « margot » plus. Le fichier ne garde qu'un sel et
    // une empreinte, sans le code en clair sous aucune casse. Chaque empreinte
    // coûte quelques dixièmes de seconde, exprès : ce test en calcule peu.
    void changer_code_admin()
    {
        // Mixed case with an accent and a space; the confirmation is typed in upper case and still
        // accepted, since case is ignored.
        const QString nouveau = QStringLiteral("Grand Pré 42");
        ouvrir_page("bouton_changer_code_admin");
        QCOMPARE(page(), page_code_admin_a_changer);
        // Created before the change, so the confirmation box is among those it gathers; qWaitFor
        // then runs the event loop until one arrives or the wait times out.
        Repondeur repondeur;
        taper_nouveau_code(nouveau, nouveau.toUpper());
        QVERIFY(QTest::qWaitFor([&] { return !repondeur.boites().isEmpty(); }));
        QCOMPARE(repondeur.boites().first().texte, QStringLiteral("Le code admin a été changé."));
        QCOMPARE(page(), page_panneau);
        QVERIFY(element<QLineEdit>("ligne_nouveau_code_admin")->text().isEmpty());
        QVERIFY(element<QLineEdit>("ligne_confirmation_code_admin")->text().isEmpty());

        const QByteArray contenu = fichier_code_admin();
        QVERIFY2(forme_empreinte().match(QString::fromLatin1(contenu)).hasMatch(), contenu.constData());
        // Neither the new code nor its lower- or upper-case form may appear in the file, as raw
        // UTF-8 or as its hex encoding.
        for (const QString& casse : {nouveau, nouveau.toLower(), nouveau.toUpper()}) {
            QVERIFY(!contenu.contains(casse.toUtf8()));
            QVERIFY(!contenu.contains(casse.toUtf8().toHex()));
        }

        rouvrir();
        options->show();
        // The default code is now refused; this refusal blocks for the full message time.
        essayer_code(QStringLiteral("margot"));
        QCOMPARE(page(), page_code);
        rouvrir();
        essayer_code(nouveau.toLower());
        QCOMPARE(page(), page_panneau);
    }

    // Six caractères suffisent ; le même code choisi deux fois ne donne pas le même
    // fichier : l'empreinte est salée.
    void empreinte_salee()
    {
        // Sets the same code twice from the default code. The file is removed after each round so
        // the next round can unlock with the default code again. Both files must match the pattern
        // yet differ, showing a fresh salt is drawn each time.
        QByteArray contenus[2];
        for (QByteArray& contenu : contenus) {
            rouvrir();
            Repondeur repondeur;
            ouvrir_page("bouton_changer_code_admin");
            taper_nouveau_code(QStringLiteral("abcdef"), QStringLiteral("abcdef"));
            QVERIFY(QTest::qWaitFor([&] { return !repondeur.boites().isEmpty(); }));
            contenu = fichier_code_admin();
            QFile::remove(fenetre->get_chemin_code_admin());
        }
        QVERIFY2(forme_empreinte().match(QString::fromLatin1(contenus[0])).hasMatch(), contenus[0].constData());
        QVERIFY2(forme_empreinte().match(QString::fromLatin1(contenus[1])).hasMatch(), contenus[1].constData());
        QVERIFY(contenus[0] != contenus[1]);
    }

    void nouveau_code_refuse_data()
    {
        QTest::addColumn<QString>("nouveau");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message");

        const QString differents = QStringLiteral("Les deux codes tapés sont différents.");
        const QString trop_court = QStringLiteral("Le code doit avoir au moins 6 caractères.");
        // With a long enough code, a different or empty confirmation gives the mismatch message;
        // two equal codes shorter than six characters, empty included, give the length message.
        QTest::newRow("différents") << "lanterne42" << "lanterne24" << differents;
        QTest::newRow("confirmation oubliée") << "lanterne42" << "" << differents;
        QTest::newRow("cinq caractères") << "abcde" << "abcde" << trop_court;
        QTest::newRow("vides") << "" << "" << trop_court;
    }

    // Rien n'est écrit : la page le dit, les deux champs sont vidés, « margot » tient.
    void nouveau_code_refuse()
    {
        QFETCH(QString, nouveau);
        QFETCH(QString, confirmation);
        QFETCH(QString, message);

        // Here the recorder must stay empty, since a refused change shows no box.
        Repondeur repondeur;
        ouvrir_page("bouton_changer_code_admin");
        taper_nouveau_code(nouveau, confirmation);
        QCOMPARE(page(), page_code_admin_a_changer);
        QCOMPARE(element<QLabel>("label_erreur_code_admin")->text(), message);
        QVERIFY(element<QLineEdit>("ligne_nouveau_code_admin")->text().isEmpty());
        QVERIFY(element<QLineEdit>("ligne_confirmation_code_admin")->text().isEmpty());
        // init removed the file and a refused change writes none, so it must still be absent.
        QVERIFY(!QFile::exists(fenetre->get_chemin_code_admin()));
        QVERIFY(repondeur.boites().isEmpty());

        // Retour efface le message ; une nouvelle visite de la page repart à vide.
        cliquer("bouton_retour_code_admin");
        QCOMPARE(page(), page_panneau);
        cliquer("bouton_changer_code_admin");
        // Coming back to the change page shows no leftover error.
        QVERIFY(element<QLabel>("label_erreur_code_admin")->text().isEmpty());
        rouvrir();
        essayer_code(QStringLiteral("margot"));
        QCOMPARE(page(), page_panneau);
    }

    void code_admin_abime_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QString>("saisie");

        // Plain text, a hash field far too short, an unknown method, and an empty file; with the
        // empty file, a code other than the default is tried.
        QTest::newRow("le code en clair") << QByteArray("margot\n") << "margot";
        QTest::newRow("empreinte tronquée")
            << QByteArray("pbkdf2-sha256;200000;00112233445566778899aabbccddeeff;0011\n") << "margot";
        QTest::newRow("méthode inconnue")
            << QByteArray("md5;1;00;00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff\n") << "margot";
        QTest::newRow("fichier vide") << QByteArray() << "lanterne42";
    }

    // Un fichier abîmé n'ouvre rien, pas même le code d'origine ; la boîte dit
    // comment revenir à « margot », qui tient de nouveau une fois le fichier supprimé.
    void code_admin_abime()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(QString, saisie);

        // Writes the damaged content where the admin-code file is expected, then tries a code. The
        // dialog must stay on the code page, clear the field, and show exactly one box that ends
        // with the file's path.
        QFile fichier(fenetre->get_chemin_code_admin());
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        fichier.write(contenu);
        fichier.close();
        Repondeur repondeur;
        options->show();
        essayer_code(saisie);
        QVERIFY(QTest::qWaitFor([&] { return !repondeur.boites().isEmpty(); }));
        QCOMPARE(page(), page_code);
        QVERIFY(element<QLineEdit>("ligne_code_admin")->text().isEmpty());
        QCOMPARE(repondeur.boites().size(), 1);
        QCOMPARE(repondeur.boites().first().texte,
                 QStringLiteral("Le fichier du code admin est abîmé : aucun code n'ouvre les options.\n\n"
                                "Pour revenir au code d'origine, supprimez ce fichier :\n")
                     + fenetre->get_chemin_code_admin());

        // QVERIFY confirms the file was really there; once it is removed, the default code opens
        // the panel again.
        QVERIFY(QFile::remove(fenetre->get_chemin_code_admin()));
        essayer_code(QStringLiteral("margot"));
        QCOMPARE(page(), page_panneau);
    }

    // Avec les polices et la feuille de style du jeu, la plus grande page tient
    // sur un écran de 1280 × 720. Dernier test : la feuille de style est retirée après.
    void tient_sur_un_petit_ecran()
    {
        // Sizes depend on the game's fonts and style sheet, so both are applied to the whole
        // application, and the dialog is rebuilt under them.
        Demarrage::charger_polices();
        Demarrage::appliquer_feuille_de_style(*qApp);
        rouvrir();
        const QSize ecran(1280, 720);
        const QSize minimum = options->minimumSizeHint();
        const QSize voulue = options->sizeHint();
        // The sheet is removed before the checks, because a failing QVERIFY2 returns at once and
        // would otherwise leave the sheet applied to later tests.
        qApp->setStyleSheet(QString());
        // Both the minimum and the preferred size must fit within 1280 × 720; on failure the
        // measured size is printed.
        QVERIFY2(minimum.width() <= ecran.width() && minimum.height() <= ecran.height(),
                 qPrintable(QStringLiteral("%1 × %2").arg(minimum.width()).arg(minimum.height())));
        QVERIFY2(voulue.width() <= ecran.width() && voulue.height() <= ecran.height(),
                 qPrintable(QStringLiteral("%1 × %2").arg(voulue.width()).arg(voulue.height())));
    }
};

TEST_SORDANE_MAIN(TestOptions)
#include "test_options.moc"
