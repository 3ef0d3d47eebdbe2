#include "Modalne.h"
#include "ui/Mydlo.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using modalne::AnswerNextBox;
using modalne::Type;
using modalne::WhenModal;

using enum Mydlo::Id;

class MydloTest : public ::testing::Test {
protected:
    QLineEdit* Field() const { return blank.ControlAs<QLineEdit>(kLetter); }
    void PressOk() { blank.ControlAs<QPushButton>(kOk)->click(); }

    Mydlo blank{nullptr};
};

TEST_F(MydloTest, LayoutAndCaption)
{
    EXPECT_EQ(blank.windowTitle(), QStringLiteral("Plytkon"));
    EXPECT_EQ(blank.size(), QSize(279, 154));
    EXPECT_EQ(Field()->geometry(), QRect(120, 47, 42, 20));
    EXPECT_EQ(blank.Control(kOk)->geometry(), QRect(105, 120, 75, 23));
    EXPECT_TRUE(blank.ControlAs<QPushButton>(kOk)->isDefault());
    const auto labels = blank.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front()->text(), QStringLiteral("Podaj jaką literkę zastępujesz:"));
}

TEST_F(MydloTest, AcceptsOneCapitalOfTheGameShownInUpperCase)
{
    struct Case {
        const char* typed;
        const char* shown;
        Letter letter;
    };
    for (const Case& c : {Case{"a", "A", 'A'}, Case{"ż", "Ż", 0xAF}, Case{"Ś", "Ś", 0x8C}, Case{"z", "Z", 'Z'}}) {
        WhenModal([&](QWidget*) {
            Field()->clear();
            Type(Field(), QString::fromUtf8(c.typed));
            EXPECT_EQ(Field()->text(), QString::fromUtf8(c.shown));
            PressOk();
        });
        EXPECT_EQ(blank.exec(), QDialog::Accepted) << c.typed;
        EXPECT_EQ(blank.chosenLetter, c.letter) << c.typed;
    }
}

TEST_F(MydloTest, RefusesAnythingElseAndStaysOpen)
{
    const QString oneCharacter = QStringLiteral("Wprowadź jeden znak");
    const QString polishLetter = QStringLiteral("Wprowadź literę polskiego alfabetu");
    for (const modalne::Odmowa& c :
         {modalne::Odmowa{"", oneCharacter}, {"AB", oneCharacter}, {"Q", polishLetter}, {"v", polishLetter},
          {"1", polishLetter}, {" ", polishLetter}, {"é", polishLetter}}) {
        WhenModal([&](QWidget*) {
            Field()->clear();
            Type(Field(), QString::fromUtf8(c.typed));
            const auto box = AnswerNextBox(QMessageBox::Ok);
            PressOk();
            EXPECT_EQ(box->text, c.message) << c.typed;
            EXPECT_EQ(box->caption, QStringLiteral("Plytkon"));
            EXPECT_TRUE(blank.isVisible()) << c.typed;
            EXPECT_EQ(Field()->text(), QString::fromUtf8(c.typed).toUpper());
            blank.reject();
        });
        EXPECT_EQ(blank.exec(), QDialog::Rejected) << c.typed;
    }
}

TEST_F(MydloTest, TheFieldKeepsTheLetterEnteredLast)
{
    WhenModal([this](QWidget*) {
        EXPECT_EQ(Field()->text(), QString());
        Type(Field(), QStringLiteral("k"));
        PressOk();
    });
    ASSERT_EQ(blank.exec(), QDialog::Accepted);
    WhenModal([this](QWidget*) {
        EXPECT_EQ(Field()->text(), QStringLiteral("K"));
        PressOk();
    });
    EXPECT_EQ(blank.exec(), QDialog::Accepted);
    EXPECT_EQ(blank.chosenLetter, 'K');
}

} // namespace
