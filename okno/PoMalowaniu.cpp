#include "okno/PoMalowaniu.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

PoMalowaniu::PoMalowaniu(QWidget* window, std::function<void()> task) : QObject(window), task(std::move(task))
{
    window->installEventFilter(this);
}

bool PoMalowaniu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && task) {
        watched->removeEventFilter(this);
        QTimer::singleShot(0, this, std::exchange(task, {}));
    }
    return false;
}
