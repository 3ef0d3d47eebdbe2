#include "okno/plytkon.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

// A Polish desktop shows the toolkit's own buttons in Polish, as the question boxes use them.
TEST(plytkonApp, ToolkitWordsFollowThePolishLocale)
{
    QTranslator translator;
    ASSERT_TRUE(plytkonApp::InstallToolkitTranslations(translator, QLocale(QLocale::Polish, QLocale::Poland)));
    QMessageBox box(QMessageBox::Question, QStringLiteral("Plytkon"), QStringLiteral("Akceptujesz?"),
                    QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Tak"));
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove(u'&'), QStringLiteral("Nie"));
    QCoreApplication::removeTranslator(&translator);
}

// --help and --version answer on their own; any other command line starts the window, with the
// toolkit's own options left to it.
TEST(plytkonApp, OnlyHelpAndVersionAnswerWithoutAWindow)
{
    const QString start;
    const std::vector<std::pair<QStringList, QString>> cases = {
        {{QStringLiteral("--version")}, QStringLiteral("plytkon " PLYTKON_VERSION "\n")},
        {{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--version")},
         QStringLiteral("plytkon " PLYTKON_VERSION "\n")},
        {{}, start},
        {{QStringLiteral("-platform"), QStringLiteral("offscreen")}, start},
    };
    for (const auto& [arguments, answer] : cases)
        EXPECT_EQ(plytkonApp::AnswerWithoutWindow(arguments), answer) << arguments.join(u' ').toStdString();
    for (const QString& help : {QStringLiteral("--help"), QStringLiteral("-h")})
        EXPECT_TRUE(plytkonApp::AnswerWithoutWindow({help}).startsWith(QStringLiteral("Sposób użycia: plytkon [opcje]"))) << help.toStdString();
}
