// La feuille de style du jeu donne à chaque sorte de widget et à chaque valeur de "style" l'aspect voulu : règles dans l'ordre, boutons de vote à 30 pt, bordures de 3 ou 5 pixels, couleurs de texte, boutons grisés.
#include "demarrage.h"
#include "garde_messages.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFontInfo>
#include <QLCDNumber>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// Exact colours written as hex in the expected rules below; the tests compare grabbed pixels
// against them exactly, so any shade change in the style sheet must be mirrored here.
const QColor gris_bleu(0x93, 0xa8, 0xbe);
const QColor turquoise(0x05, 0xa5, 0xa5);
const QColor clair(0xe0, 0xe5, 0xec);
const QColor ardoise(0x27, 0x33, 0x40);
const QColor orange(0xfa, 0x7b, 0x0a);
const QColor noir(Qt::black);

// One parsed rule: the trimmed selector text and each non-blank line of its block, trimmed, in
// file order.
struct Regle {
    QString selecteur;
    QStringList declarations;
};

// Splits the sheet into rules with a regex: everything that is not a brace, up to a `{`, is the
// selector, and everything up to the next `}` is the body. For example, "QLabel {\n color :
// red;\n}" gives selector "QLabel" with declarations {"color : red;"}. Two declarations written on
// one line stay one entry, and nested braces are not handled.
QList<Regle> lire_regles(const QString& feuille)
{
    QList<Regle> regles;
    const QRegularExpression bloc(QStringLiteral("([^{}]+)\\{([^}]*)\\}"));
    auto it = bloc.globalMatch(feuille);
    while (it.hasNext()) {
        const auto trouve = it.next();
        Regle regle{trouve.captured(1).trimmed(), {}};
        for (const QString& ligne : trouve.captured(2).split('\n')) {
            if (!ligne.trimmed().isEmpty())
                regle.declarations << ligne.trimmed();
        }
        regles << regle;
    }
    return regles;
}

// If the resource cannot be opened, readAll returns an empty array, which
// feuille_en_ascii_avec_sauts_de_ligne rejects first.
QByteArray contenu_feuille()
{
    QFile fichier(QStringLiteral(":/Apparence/Style.qss"));
    fichier.open(QFile::ReadOnly);
    return fichier.readAll();
}

// Nombre de pixels de la couleur donnée depuis le bord gauche, à mi-hauteur.
int epaisseur_bordure(const QImage& image, const QColor& couleur)
{
    // Walks the middle row from x = 0 and stops at the first pixel of another colour. A 5-pixel
    // border of the given colour followed by the background returns 5; a row entirely of that
    // colour returns the image width.
    int x = 0;
    while (x < image.width() && image.pixelColor(x, image.height() / 2) == couleur)
        ++x;
    return x;
}

// Counts only exact matches over the whole image. Antialiased glyph edges in neighbouring shades
// are not counted, which is why the text checks use thresholds such as "> 20" rather than exact
// counts.
int pixels_de_couleur(const QImage& image, const QColor& couleur)
{
    int nombre = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            nombre += image.pixelColor(x, y) == couleur;
    }
    return nombre;
}
}

// Every test builds its widgets inside one shared main window or one shared dialog, so the
// QMainWindow and QDialog selectors of the real sheet apply to them; cleanup empties both between
// cases.
class TestStyle : public QObject
{
    Q_OBJECT

private:
    QMainWindow principale;
    // Stays null until initTestCase builds the central widget; creer must not run before that.
    QWidget* centre = nullptr;
    QDialog dialogue;

    // Parents the widget to the dialog or to the central widget and sets its object name, so "#id"
    // selectors match. The "style" property is set only when a value is given, so the bare class
    // rules stay in force otherwise. The widget is added to the parent's layout, shown and
    // polished, so its font and palette already come from the sheet when the test reads them. The
    // parent owns the widget.
    template <typename T>
    T* creer(bool dans_dialogue, const QString& nom = QString(), const QString& style = QString())
    {
        QWidget* parent = dans_dialogue ? static_cast<QWidget*>(&dialogue) : centre;
        auto* widget = new T(parent);
        widget->setObjectName(nom);
        if (!style.isEmpty())
            widget->setProperty("style", style);
        parent->layout()->addWidget(widget);
        widget->show();
        widget->ensurePolished();
        return widget;
    }

    // Qt does not re-match property selectors after setProperty, so the style is dropped and
    // applied again to pick up the new "style" value.
    void repolir(QWidget* widget)
    {
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
    }

private slots:
    void initTestCase()
    {
        // Fonts are loaded before the sheet is applied, so the 'Xolonium' family declared there
        // resolves to a real font.
        Demarrage::charger_polices();
        Demarrage::appliquer_feuille_de_style(*qApp);
        QVERIFY(!qApp->styleSheet().isEmpty());
        centre = new QWidget(&principale);
        // creer calls parent->layout()->addWidget; both parents need a layout before any test
        // runs.
        new QVBoxLayout(centre);
        principale.setCentralWidget(centre);
        new QVBoxLayout(&dialogue);
        principale.resize(400, 300);
        principale.show();
        dialogue.show();
        // Grabs and mouse moves need mapped windows; waiting for exposure keeps them from working
        // on windows not yet shown.
        QVERIFY(QTest::qWaitForWindowExposed(&principale));
        QVERIFY(QTest::qWaitForWindowExposed(&dialogue));
    }

    void cleanup()
    {
        // Only direct widget children are deleted, which are exactly the ones creer added. The
        // layouts are not widgets, so they survive for the next case.
        qDeleteAll(centre->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
        qDeleteAll(dialogue.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    }

    // ASCII only, with bare '\n' line ends and a final newline. This keeps the fromLatin1
    // conversion in regles_dans_l_ordre faithful and gives lire_regles one declaration per line.
    void feuille_en_ascii_avec_sauts_de_ligne()
    {
        const QByteArray octets = contenu_feuille();
        QVERIFY(!octets.isEmpty());
        QVERIFY(!octets.contains('\r'));
        for (char octet : octets)
            QVERIFY(static_cast<unsigned char>(octet) < 0x80);
        QVERIFY(octets.endsWith('\n'));
    }

    void regles_dans_l_ordre_data()
    {
        QTest::addColumn<int>("rang");
        QTest::addColumn<QString>("selecteur");
        QTest::addColumn<QStringList>("declarations");

        // The sheet's full expected content, rule by rule in file order. Adding, removing or
        // moving a rule means editing this list and the count of 43 checked in
        // regles_dans_l_ordre.
        const QList<Regle> attendues = {
            {"QMainWindow", {"border-image: url(:/Apparence/Fond.png) 0 0 0 0 stretch stretch;"}},
            {"QDialog", {"background-color : #e0e5ec;"}},
            {"QDialog QLabel", {"color : black;"}},
            {"QDialog QPushButton", {"color : black;", "border : 3px solid #93a8be;", "padding : 0px 8px;"}},
            {"QDialog QPushButton:hover", {"border : 3px solid #05a5a5;"}},
            {"QDialog QPushButton:disabled", {"color : #93a8be;"}},
            {"QDialog QLineEdit", {"border: 3px solid #93a8be;", "background: white;", "color : black;", "outline: none;",
                                   "font-family : 'Xolonium';", "padding: 2px 0;"}},
            {"QLabel", {"color : #e0e5ec;", "font-family : 'Xolonium';"}},
            {"QLabel#label_vote_invalide", {"color : #fa7b0a;"}},
            {"QLabel#label_Accuse3", {"color : #fa7b0a;"}},
            {"QLabel#label_alerte_sauvegarde", {"color : #fa7b0a;"}},
            {"QLabel#label_presentateur", {"color : #05a5a5;"}},
            // Sous-titres lisibles du fond de la salle : deux lignes au plus, texte clair sur bandeau sombre.
            {"QLabel#label_sous_titres", {"font-size : 32px;", "min-height : 112px;", "max-height : 112px;",
                                          "padding : 0px 24px;"}},
            {"QLabel[style=\"sous_titres\"]", {"color : #f5f5f5;", "background-color : rgba(0, 0, 0, 210);"}},
            {"QLabel[style=\"labeldeplacable\"]", {"border : 3px solid #93a8be;", "background-color : black;"}},
            {"QLabel[style=\"cadrevote\"]", {"border : 3px solid #93a8be;", "background-color : black;"}},
            {"QLabel[style=\"cadrevoteEnterEvent\"]", {"border : 3px solid #05a5a5;", "background-color : black;"}},
            {"QLabel[style=\"cadrevoteRempli\"]", {"border : 3px solid #e0e5ec;", "background-color : black;"}},
            {"QPushButton", {"border : 5px solid #93a8be;", "background : transparent;", "color : #e0e5ec;",
                             "font-family : 'Xolonium';", "padding : 0px 8px;"}},
            {"QPushButton:hover", {"border : 5px solid #05a5a5;"}},
            {"QPushButton[style=\"boutonvote\"]", {"font-size : 30pt;"}},
            {"QPushButton[style=\"boutonvote\"]:disabled", {"border-color : black;", "color : #273340;"}},
            {"QPushButton[style=\"boutonok\"]", {"border : 3px solid #93a8be;", "padding : 0px 8px;"}},
            {"QPushButton[style=\"boutonok\"]:hover", {"border : 3px solid #05a5a5;"}},
            {"QLCDNumber", {"color : #273340;"}},
            {"QLineEdit", {"border: 3px solid #93a8be;", "background: #0a0c0f;", "color : #e0e5ec;", "outline: none;",
                           "font-family : 'Xolonium';", "padding: 2px 0;"}},
            {"QComboBox", {"border: 3px solid #93a8be;", "background: #0a0c0f;", "color : #e0e5ec;",
                           "font-family : 'Xolonium';", "selection-background-color: #05a5a5;"}},
            {"QComboBox:disabled", {"border: 3px solid #93a8be;", "background: #e0e5ec;", "color : black;",
                                    "font-family : 'Xolonium';", "selection-background-color: #e0e5ec;"}},
            {"QComboBox::down-arrow:disabled", {"image: none;"}},
            {"QComboBox QListView", {"background-color: #0a0c0f;", "color : #e0e5ec;"}},
            // L'écran de la salle porte le fond ; la fenêtre du jeu, posée dessus à l'échelle, n'en peint pas.
            {"QGraphicsView#ecran", {"qproperty-fond: url(:/Apparence/Fond.png);"}},
            {"QMainWindow[style=\"image_ecran\"]", {"border-image: none;"}},
            // La soirée revécue : titres clairs comme ceux du jeu, sections en sarcelle, écartés en
            // gris, sans bulletin en orange.
            {"QLabel[style=\"diapositive_titre\"]", {"font-size : 48pt;"}},
            {"QLabel[style=\"diapositive_section\"]", {"color : #05a5a5;", "font-size : 24pt;"}},
            {"QLabel[style=\"diapositive_texte\"]", {"font-size : 22pt;"}},
            {"QLabel[style=\"diapositive_ecarte\"]", {"color : #93a8be;", "font-size : 22pt;"}},
            {"QLabel[style=\"diapositive_abstention\"]", {"color : #fa7b0a;", "font-size : 22pt;"}},
            {"QLabel[style=\"diapositive_issue\"]", {"font-size : 28pt;"}},
            {"QLabel[style=\"diapositive_sauve\"]", {"color : #05a5a5;", "font-size : 72pt;"}},
            {"QLabel[style=\"diapositive_case\"]",
             {"border : 2px solid #93a8be;", "font-size : 20pt;", "min-width : 130px;", "min-height : 48px;"}},
            {"QLabel[style=\"diapositive_penalite\"]", {"border : 2px solid #fa7b0a;", "color : #fa7b0a;",
                                                       "font-size : 20pt;", "min-width : 130px;", "min-height : 48px;"}},
            {"QFrame[style=\"diapositive_barre\"]", {"background-color : #05a5a5;"}},
            {"QFrame[style=\"diapositive_barre_ecarte\"]", {"background-color : #93a8be;"}},
        };
        // Row names are the 1-based position plus the selector, for example "1 QMainWindow", while
        // "rang" is the 0-based index into the parsed list.
        for (int i = 0; i < attendues.size(); ++i) {
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(i + 1).arg(attendues[i].selecteur)))
                << i << attendues[i].selecteur << attendues[i].declarations;
        }
    }

    void regles_dans_l_ordre()
    {
        QFETCH(int, rang);
        QFETCH(QString, selecteur);
        QFETCH(QStringList, declarations);

        // The sheet is parsed again for each row. The size check fails first when the rule count
        // changes, before any per-rank mismatch.
        const QList<Regle> regles = lire_regles(QString::fromLatin1(contenu_feuille()));
        QCOMPARE(regles.size(), 43);
        QCOMPARE(regles[rang].selecteur, selecteur);
        QCOMPARE(regles[rang].declarations, declarations);
    }

    void bouton_de_vote_data()
    {
        QTest::addColumn<bool>("desactiver");
        QTest::addColumn<bool>("reactiver");
        QTest::addColumn<QColor>("bordure");
        QTest::addColumn<QColor>("texte");
        QTest::addColumn<QColor>("texte_absent");

        // Disabling turns the border black and the text into the darker slate colour; re-enabling
        // must restore both. texte_absent requires that no single pixel of the other state's text
        // colour remains.
        QTest::newRow("actif") << false << false << gris_bleu << clair << ardoise;
        QTest::newRow("desactive") << true << false << noir << ardoise << clair;
        QTest::newRow("reactive") << true << true << gris_bleu << clair << ardoise;
    }

    void bouton_de_vote()
    {
        QFETCH(bool, desactiver);
        QFETCH(bool, reactiver);
        QFETCH(QColor, bordure);
        QFETCH(QColor, texte);
        QFETCH(QColor, texte_absent);

        // Parented to the main window, not the dialog, so the QDialog QPushButton rules do not
        // apply. The 5-pixel border comes from the generic QPushButton rule, since "boutonvote"
        // declares only a font size.
        auto* bouton = creer<QPushButton>(false, QStringLiteral("bouton_hyene"), QStringLiteral("boutonvote"));
        bouton->setText(QStringLiteral("Hyène"));
        bouton->setFixedSize(300, 100);
        if (desactiver)
            bouton->setEnabled(false);
        if (reactiver)
            bouton->setEnabled(true);

        QCOMPARE(bouton->font().pointSize(), 30);
        // QFontInfo reports the family actually resolved, so this fails if the font was not
        // loaded, even when the requested family matches.
        QCOMPARE(QFontInfo(bouton->font()).family(), QStringLiteral("Xolonium"));
        const QImage image = bouton->grab().toImage();
        QCOMPARE(epaisseur_bordure(image, bordure), 5);
        QVERIFY(pixels_de_couleur(image, texte) > 20);
        QCOMPARE(pixels_de_couleur(image, texte_absent), 0);
    }

    void bordure_des_boutons_data()
    {
        QTest::addColumn<bool>("dans_dialogue");
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("survol");
        QTest::addColumn<QColor>("couleur");
        QTest::addColumn<int>("epaisseur");

        // Buttons in the main window get the 5-pixel border. A "boutonok" style, or any button
        // inside the dialog, gets the 3-pixel one. Hovering changes only the colour.
        QTest::newRow("normal") << false << "" << false << gris_bleu << 5;
        QTest::newRow("normal survole") << false << "" << true << turquoise << 5;
        QTest::newRow("boutonok") << false << "boutonok" << false << gris_bleu << 3;
        QTest::newRow("boutonok survole") << false << "boutonok" << true << turquoise << 3;
        QTest::newRow("dialogue") << true << "" << false << gris_bleu << 3;
        QTest::newRow("dialogue survole") << true << "" << true << turquoise << 3;
    }

    void bordure_des_boutons()
    {
        QFETCH(bool, dans_dialogue);
        QFETCH(QString, style);
        QFETCH(bool, survol);
        QFETCH(QColor, couleur);
        QFETCH(int, epaisseur);

        auto* bouton = creer<QPushButton>(dans_dialogue, QStringLiteral("bouton_ok"), style);
        bouton->setText(QStringLiteral("Valider"));
        bouton->setFixedSize(200, 60);
        // Le pointeur est amené sur le bouton, ou dans la marge de sa fenêtre.
        if (survol)
            QTest::mouseMove(bouton, bouton->rect().center());
        else
            QTest::mouseMove(bouton->window(), QPoint(1, 1));
        // Confirms the hover state really changed before the grab, so a colour mismatch points to
        // the sheet and not to a missed mouse move.
        QCOMPARE(bouton->underMouse(), survol);
        QCOMPARE(epaisseur_bordure(bouton->grab().toImage(), couleur), epaisseur);
    }

    void bouton_de_dialogue_grise_data()
    {
        QTest::addColumn<bool>("actif");
        QTest::newRow("actif") << true;
        QTest::newRow("grisé") << false;
    }

    // Un bouton grisé d'une boîte de dialogue (« Nouveaux codes pour la soirée »
    // pendant une soirée) se voit : son texte passe du noir au gris-bleu.
    void bouton_de_dialogue_grise()
    {
        // A button created inside the dialog with no style, so it follows the QDialog QPushButton
        // rules.
        QFETCH(bool, actif);
        auto* bouton = creer<QPushButton>(true, QStringLiteral("bouton_nouveaux_codes"));
        bouton->setText(QStringLiteral("Nouveaux codes"));
        bouton->setFixedSize(300, 60);
        bouton->setEnabled(actif);
        const QImage image = bouton->grab().toImage();
        // Black text pixels appear only while the button is enabled. The disabled palette entry is
        // also checked directly against the colour of the :disabled rule.
        QCOMPARE(pixels_de_couleur(image, noir) > 20, actif);
        QCOMPARE(bouton->palette().color(QPalette::Disabled, QPalette::ButtonText), gris_bleu);
    }

    void couleurs_de_texte_data()
    {
        QTest::addColumn<QString>("classe");
        QTest::addColumn<bool>("dans_dialogue");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QColor>("couleur");

        // The named labels take their colour from the "#id" rules, which override the generic
        // clear QLabel colour. The dialog label takes black from "QDialog QLabel", and the counter
        // takes the QLCDNumber colour.
        QTest::newRow("etiquette") << "QLabel" << false << "label_phase" << clair;
        QTest::newRow("vote invalide") << "QLabel" << false << "label_vote_invalide" << orange;
        QTest::newRow("rappel accueil") << "QLabel" << false << "label_Accuse3" << orange;
        QTest::newRow("sauvegarde manquée") << "QLabel" << false << "label_alerte_sauvegarde" << orange;
        QTest::newRow("presentateur") << "QLabel" << false << "label_presentateur" << turquoise;
        QTest::newRow("etiquette de dialogue") << "QLabel" << true << "label_code_admin" << noir;
        QTest::newRow("compteur") << "QLCDNumber" << false << "compteur_temps" << ardoise;
    }

    void couleurs_de_texte()
    {
        QFETCH(QString, classe);
        QFETCH(bool, dans_dialogue);
        QFETCH(QString, nom);
        QFETCH(QColor, couleur);

        // The two branches of the conditional return different pointer types; the cast gives them
        // the common QWidget* type.
        QWidget* widget = classe == QLatin1String("QLabel") ? static_cast<QWidget*>(creer<QLabel>(dans_dialogue, nom))
                                                           : creer<QLCDNumber>(dans_dialogue, nom);
        // The palette is read instead of pixels: the sheet's "color" sets WindowText, and a label
        // created without text has nothing to draw.
        QCOMPARE(widget->palette().color(QPalette::WindowText), couleur);
    }

    void etiquette_sans_repolissage()
    {
        // Changing "style" alone leaves the old grey 3-pixel border. Only after repolir does the
        // "cadrevoteRempli" rule give the clear border.
        auto* etiquette = creer<QLabel>(false, QStringLiteral("cadre_1"), QStringLiteral("cadrevote"));
        etiquette->setFixedSize(200, 50);
        QCOMPARE(epaisseur_bordure(etiquette->grab().toImage(), gris_bleu), 3);
        etiquette->setProperty("style", "cadrevoteRempli");
        QCOMPARE(epaisseur_bordure(etiquette->grab().toImage(), gris_bleu), 3);
        repolir(etiquette);
        QCOMPARE(epaisseur_bordure(etiquette->grab().toImage(), clair), 3);
    }
};

TEST_SORDANE_MAIN(TestStyle)
#include "test_style.moc"
