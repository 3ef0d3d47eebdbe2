#include "ui/plytkon.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>

// A Polish desktop shows the toolkit's own buttons in Polish, as the question boxes use them.
TEST(plytkonApp, ToolkitWordsFollowThePolishLocale)
{
    QTranslator translator;
    ASSERT_TRUE(plytkonApp::InstallToolkitTranslations(translator, QLocale(QLocale::Polish, QLocale::Poland)));
    QMessageBox box(QMessageBox::Question, QStringLiteral("Plytkon"), QStringLiteral("Akceptujesz ?"),
                    QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Tak"));
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove(u'&'), QStringLiteral("Nie"));
    QCoreApplication::removeTranslator(&translator);
}
