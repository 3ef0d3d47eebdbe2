#pragma once
// A client's real main window in seat 3, whose host the test plays: the host's messages are
// fed to the window's game as they would arrive, and what the window sends is recorded. The
// mouse works on the window as a user's would, with presses and releases at pixel points.

#include "Modalne.h"
#include "model/KlientGry.h"
#include "okno/Uklad.h"
#include "protokol/Protokol.h"
#include "support/SiecNagrywajaca.h"
#include "ui/Plytki.h"
#include "ui/plytkonDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace okno {

// The tile pictures the windows show, for comparing with what a control holds.
inline const Plytki& LoadedTiles()
{
    static const Plytki tiles = [] {
        Plytki loaded;
        loaded.LoadTileImages(qApp->devicePixelRatio());
        return loaded;
    }();
    return tiles;
}

// The size a first start opens at: most of the screen's height in the layout's proportions,
// never below the layout's own 650 by 652 pixels.
inline ::testing::AssertionResult HasTheFirstStartsSize(const QWidget& window)
{
    const QRect room = window.screen()->availableGeometry();
    const QSize size = window.size();
    if (room.height() * 0.9 < 652 || room.width() * 0.9 < 650)
        return size == QSize(650, 652) ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "not the layout's size";
    const bool fits = size.height() <= room.height() && size.height() >= qRound(room.height() * 0.85);
    const bool proportional = std::abs(qreal(size.width()) / size.height() - 650.0 / 652.0) < 0.01;
    if (fits && proportional)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << size.width() << "x" << size.height() << " on a screen of " << room.width() << "x"
                                         << room.height();
}

// Runs the window's connection dialog with these answers; port 0 lets the host's system choose.
// The window opens as the program opens it.
inline void StartAsOpened(plytkonDlg& window, int role, const QString& name, const QString& address = {},
                          quint16 port = 0, Zasady rules = {})
{
    modalne::WhenModal([=](QWidget* modal) {
        auto* dialog = qobject_cast<StartowyDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->ControlAs<QRadioButton>(role == 0 ? StartowyDlg::kHost : StartowyDlg::kClient)->click();
        dialog->ControlAs<QLineEdit>(StartowyDlg::kName)->setText(name);
        dialog->ControlAs<QLineEdit>(StartowyDlg::kAddress)->setText(address);
        dialog->ControlAs<QLineEdit>(StartowyDlg::kPort)->setText(QString::number(port));
        dialog->ControlAs<QCheckBox>(StartowyDlg::kClassicRules)->setChecked(rules == kZasadyKlasyczne);
        dialog->ControlAs<QCheckBox>(StartowyDlg::kOpenPort)->setChecked(false); // no traffic beyond this machine
        dialog->ControlAs<QPushButton>(StartowyDlg::kOk)->click();
    });
    ASSERT_TRUE(window.session.Start());
}

// The same, then at the layout's size, where the tests' pixel points are the layout's.
inline void Start(plytkonDlg& window, int role, const QString& name, const QString& address = {}, quint16 port = 0,
                  Zasady rules = {})
{
    StartAsOpened(window, role, name, address, port, rules);
    window.resize(window.LayoutSize());
}

// The middle of the picture of a cell or a rack slot.
inline QPoint Middle(int x, int y)
{
    return uklad::TilePosition(x, y) + QPoint{uklad::kTileSize / 2, uklad::kTileSize / 2};
}
inline QPoint Slot(int slot) { return Middle(slot, kRackRow); }

inline void Press(plytkonDlg& window, QPoint pixel) { QTest::mousePress(window.Board(), Qt::LeftButton, {}, pixel); }
inline void Release(plytkonDlg& window, QPoint pixel) { QTest::mouseRelease(window.Board(), Qt::LeftButton, {}, pixel); }
inline void Drag(plytkonDlg& window, QPoint from, QPoint to)
{
    Press(window, from);
    Release(window, to);
}

// Whether a position shows the grey picture of the letter, or nothing at all.
inline bool ShowsMovable(const plytkonDlg& window, int x, int y, Letter letter)
{
    const QLabel* tile = window.TileControl(x, y);
    return !tile->isHidden() && tile->pixmap().toImage() == LoadedTiles().Grey(letter)->toImage();
}
inline bool ShowsNothing(const plytkonDlg& window, int x, int y)
{
    const QLabel* tile = window.TileControl(x, y);
    return tile->isHidden() || tile->pixmap().isNull();
}

class OknoKlienta {
public:
    OknoKlienta() : wire(new SiecNagrywajaca)
    {
        window.BuildControls(); // as the connection dialog's OK does
        window.show();
        window.game.StartSession(Rozgrywka::kClient, QStringLiteral("Ola"), QStringLiteral("127.0.0.1"), 1234);
        window.game.OnSocketConnect();
        window.game.OnSocketReceive(Rozgrywka::socket2, protocol::SeatReply(3));
        Receive(protocol::Name, '1', "Jasio");
    }

    void Receive(char code, char digit, std::string_view payload)
    {
        window.game.OnSocketReceive(Rozgrywka::socket2, protocol::Frame(code, digit, payload));
    }
    void FromMaster(char code, std::string_view payload = protocol::kSpace) { Receive(code, '0', payload); }

    // One tile into the rack for each letter, entry by entry.
    void Deal(std::string_view letters)
    {
        for (const char letter : letters)
            FromMaster(protocol::Deal, std::string(1, letter));
    }
    void GiveTurn(bool opening)
    {
        FromMaster(protocol::YourTurn);
        if (opening)
            FromMaster(protocol::BoardEmpty);
    }
    // Dealt the letters and given a turn, the opening one or a later one.
    void TakeTurn(std::string_view letters, bool opening)
    {
        Deal(letters);
        GiveTurn(opening);
    }
    // Drags the tile of each rack slot onto its board cell (x, y), in order.
    void Lay(const std::vector<std::pair<int, QPoint>>& slotsToCells)
    {
        for (const auto& [slot, cell] : slotsToCells)
            Drag(window, Slot(slot), Middle(cell.x(), cell.y()));
    }
    void Commit(Letter letter, int x, int y)
    {
        FromMaster(protocol::CommittedTile,
                   std::string{static_cast<char>(letter), static_cast<char>(x), static_cast<char>(y)});
    }

    // The tile of the rack entry lies in the rack slot or board cell (x, y).
    bool EntryAt(int entry, int x, int y) const
    {
        const RackEntry& tile = window.game.local.rack[entry];
        return tile.x == x && tile.y == y && ShowsMovable(window, x, y, tile.letter);
    }

    // What the window has sent, frame by frame; the last one.
    std::vector<std::string> Sent() const { return wire->SentOn(Rozgrywka::socket2); }
    std::string LastSent() const { return Sent().empty() ? std::string() : Sent().back(); }
    std::string SentFrame(char code, std::string_view payload) const { return protocol::Frame(code, '3', payload); }

    SiecNagrywajaca* wire; // owned by the window's game
    plytkonDlg window{std::unique_ptr<Siec>(wire)};
};

} // namespace okno
