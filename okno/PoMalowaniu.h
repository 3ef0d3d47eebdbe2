#pragma once
// A task run from the event loop once its window has first been painted: what the window needs
// only once it is on screen (its icon, the games on the local network) waits until then.

#include <QObject>

#include <functional>

class QWidget;

class PoMalowaniu : public QObject {
public:
    // Owned by the window, and gone with it.
    PoMalowaniu(QWidget* window, std::function<void()> task);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> task;
};
