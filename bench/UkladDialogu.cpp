#include "UkladDialogu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>

#include <algorithm>

namespace uklad_dialogu {

namespace {

constexpr quint32 kMagic = 0x504c5544; // "PLUD"

QDataStream& operator<<(QDataStream& out, const Kontrolka& widget)
{
    return out << widget.kind << widget.parent << widget.place << widget.text << widget.items << widget.checked
               << widget.enabled << widget.visible << widget.isDefault << widget.fontPixels << widget.flags << widget.buddy;
}

QDataStream& operator>>(QDataStream& in, Kontrolka& widget)
{
    return in >> widget.kind >> widget.parent >> widget.place >> widget.text >> widget.items >> widget.checked >>
           widget.enabled >> widget.visible >> widget.isDefault >> widget.fontPixels >> widget.flags >> widget.buddy;
}

Kontrolka Describe(const QWidget& widget, int parent)
{
    Kontrolka described{.kind = QString::fromLatin1(widget.metaObject()->className()),
                        .parent = parent,
                        .place = widget.geometry(),
                        .text = {},
                        .items = {},
                        .checked = false,
                        .enabled = widget.isEnabled(),
                        .visible = widget.isVisibleTo(widget.window()),
                        .isDefault = false,
                        .fontPixels = 0,
                        .flags = 0,
                        .buddy = -1};
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        described.kind = QStringLiteral("QLabel");
        described.text = label->text();
    } else if (const auto* line = qobject_cast<const QLineEdit*>(&widget)) {
        described.kind = QStringLiteral("QLineEdit");
        described.text = line->text();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        described.text = button->text();
        described.checked = button->isChecked();
        if (const auto* push = qobject_cast<const QPushButton*>(button))
            described.isDefault = push->isDefault();
    } else if (const auto* box = qobject_cast<const QComboBox*>(&widget)) {
        described.kind = QStringLiteral("QComboBox");
        for (int item = 0; item < box->count(); ++item)
            described.items << box->itemText(item);
    } else if (const auto* list = qobject_cast<const QListWidget*>(&widget)) {
        described.kind = QStringLiteral("QListWidget");
        for (int item = 0; item < list->count(); ++item)
            described.items << list->item(item)->text();
    } else if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
        described.kind = QStringLiteral("QGroupBox");
        described.text = group->title();
    }
    return described;
}

void Collect(const QWidget& parent, std::vector<const QWidget*>& found)
{
    for (const QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        found.push_back(child);
        // The parts of Qt's own composite widgets are made by the widget itself.
        if (qobject_cast<const QComboBox*>(child) == nullptr && qobject_cast<const QLineEdit*>(child) == nullptr &&
            qobject_cast<const QAbstractScrollArea*>(child) == nullptr)
            Collect(*child, found);
    }
}

int IndexOf(const std::vector<const QWidget*>& found, const QWidget* widget)
{
    const auto at = std::find(found.begin(), found.end(), widget);
    return at == found.end() ? -1 : static_cast<int>(at - found.begin());
}

QWidget* Make(const Kontrolka& widget, QWidget* parent)
{
    const QString& kind = widget.kind;
    if (kind == QLatin1String("QLabel"))
        return new QLabel(widget.text, parent);
    if (kind == QLatin1String("QLineEdit"))
        return new QLineEdit(widget.text, parent);
    if (kind == QLatin1String("QPushButton")) {
        auto* button = new QPushButton(widget.text, parent);
        button->setDefault(widget.isDefault);
        return button;
    }
    QAbstractButton* toggle = nullptr;
    if (kind == QLatin1String("QRadioButton"))
        toggle = new QRadioButton(widget.text, parent);
    else if (kind == QLatin1String("QCheckBox"))
        toggle = new QCheckBox(widget.text, parent);
    if (toggle != nullptr) {
        toggle->setChecked(widget.checked);
        return toggle;
    }
    if (kind == QLatin1String("QComboBox")) {
        auto* box = new QComboBox(parent);
        box->addItems(widget.items);
        return box;
    }
    if (kind == QLatin1String("QListWidget")) {
        auto* list = new QListWidget(parent);
        list->addItems(widget.items);
        return list;
    }
    if (kind == QLatin1String("QGroupBox"))
        return new QGroupBox(widget.text, parent);
    return new QWidget(parent);
}

} // namespace

std::vector<Kontrolka> Read(const QDialog& dialog)
{
    Kontrolka window = Describe(dialog, -1);
    window.kind = QStringLiteral("QDialog");
    window.text = dialog.windowTitle();
    window.fontPixels = dialog.font().pixelSize();
    window.flags = static_cast<int>(dialog.windowFlags());
    std::vector<const QWidget*> found{&dialog};
    Collect(dialog, found);
    std::vector<Kontrolka> widgets{window};
    for (std::size_t at = 1; at < found.size(); ++at) {
        widgets.push_back(Describe(*found[at], IndexOf(found, found[at]->parentWidget())));
        if (const auto* label = qobject_cast<const QLabel*>(found[at]))
            widgets.back().buddy = IndexOf(found, label->buddy());
    }
    return widgets;
}

bool Write(const std::vector<Kontrolka>& widgets, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out << kMagic << static_cast<quint32>(widgets.size());
    for (const Kontrolka& widget : widgets)
        out << widget;
    return out.status() == QDataStream::Ok && file.commit();
}

std::vector<Kontrolka> Load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QDataStream in(&file);
    quint32 magic = 0;
    quint32 count = 0;
    in >> magic >> count;
    if (magic != kMagic)
        return {};
    std::vector<Kontrolka> widgets(count);
    for (Kontrolka& widget : widgets)
        in >> widget;
    return in.status() == QDataStream::Ok ? widgets : std::vector<Kontrolka>{};
}

void Build(const std::vector<Kontrolka>& widgets, QDialog& dialog)
{
    if (widgets.empty())
        return;
    const Kontrolka& window = widgets.front();
    dialog.setWindowFlags(Qt::WindowFlags::fromInt(window.flags));
    QFont font = dialog.font();
    font.setPixelSize(window.fontPixels);
    dialog.setFont(font);
    dialog.setWindowTitle(window.text);
    dialog.setFixedSize(window.place.size());
    dialog.move(window.place.topLeft()); // where the program's stands on the screen
    std::vector<QWidget*> made{&dialog};
    for (std::size_t at = 1; at < widgets.size(); ++at) {
        const Kontrolka& widget = widgets[at];
        const bool known = widget.parent >= 0 && static_cast<std::size_t>(widget.parent) < made.size();
        QWidget* control = Make(widget, known ? made[static_cast<std::size_t>(widget.parent)] : &dialog);
        control->setGeometry(widget.place);
        control->setEnabled(widget.enabled);
        control->setVisible(widget.visible);
        made.push_back(control);
    }
    for (std::size_t at = 1; at < widgets.size(); ++at)
        if (auto* label = qobject_cast<QLabel*>(made[at]); label != nullptr && widgets[at].buddy > 0 &&
                                                           static_cast<std::size_t>(widgets[at].buddy) < made.size())
            label->setBuddy(made[static_cast<std::size_t>(widgets[at].buddy)]);
}

} // namespace uklad_dialogu
