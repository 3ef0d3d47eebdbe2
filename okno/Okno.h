#pragma once
// What the program's dialogs share: a fixed layout in dialog units with controls found by
// their IDs, the dialog font, and modal boxes that are safe to open while socket events
// keep arriving. A dialog that closes takes every box, dialog and menu it opened with it.
// A dialog may let its window grow; its layout then scales with it (see uklad::Skala).

#include "okno/Uklad.h"

#include <QDialog>
#include <QHash>
#include <QMessageBox>
#include <QRect>
#include <QString>

#include <utility>
#include <vector>

class Okno : public QDialog {
    Q_OBJECT
public:
    // The caption of the program's own dialogs.
    static const QString kCaption;

    // The control with this ID; nullptr when the dialog has none.
    QWidget* Control(int id) const;
    template <typename T>
    T* ControlAs(int id) const
    {
        return qobject_cast<T*>(Control(id));
    }

    // Runs a message box over this dialog and returns the button pressed, or NoButton when
    // the dialog is not open or closes meanwhile. An empty caption gives the application's name.
    int MessageBox(const QString& text, const QString& caption,
                   QMessageBox::Icon icon = QMessageBox::NoIcon,
                   QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    // The same box, not yet run: RunOwned runs it.
    QMessageBox* NewMessageBox(const QString& text, const QString& caption, QMessageBox::Icon icon,
                               QMessageBox::StandardButtons buttons);

    // Runs a dialog of this one's modally and destroys it when it closes. A dialog that is not
    // open opens nothing.
    int RunOwned(QDialog* dialog);
    // From now on the dialog opens beside the part of this window it must leave in sight
    // (KeptInSight, once there is one), right of it where the screen has room, else left of it.
    void OpenBeside(QDialog* dialog);

    void done(int result) override;

    // The client size of the layout at scale 1, in pixels.
    QSize LayoutSize() const { return layoutSize; }

protected:
    // Client size in dialog units; the caption is the window's title.
    Okno(QWidget* parent, const QString& caption, QSize dlu);

    // The window may be resized and maximised from now on, never below the layout's size.
    void LetGrow();
    // Lays every control placed by Add and AddAt at its place for the scale, in a font scaled alike.
    void LayOut(const uklad::Skala& scale);

    // The part of this window, in its own pixels, that the boxes and dialogs it runs must not
    // cover; empty when none.
    virtual QRect KeptInSight() const { return {}; }

    // Lays a control at its place in dialog units and files it under its ID (0: none).
    template <typename T>
    T* Add(int id, const QRect& dlu, T* control)
    {
        return AddAt(id, uklad::ToPixels(dlu), control);
    }
    template <typename T>
    T* AddAt(int id, const QRect& pixels, T* control)
    {
        control->setGeometry(pixels);
        KeepTextWhole(control);
        places.emplace_back(control, control->geometry());
        File(id, control);
        return control;
    }
    // Files a control under its ID (0: none) and leaves its place to the caller.
    void File(int id, QWidget* control);

private:
    class Beside;

    // Where a dialog of this size opens beside KeptInSight, in global pixels.
    QPoint BesideKeptInSight(QSize size) const;

    // The dialog font here may run wider than the one the layout was made for: a label
    // grows to the right rather than cut its text.
    static void KeepTextWhole(QWidget* control);

    QHash<int, QWidget*> controls;
    // Each control's rectangle in the layout at scale 1.
    std::vector<std::pair<QWidget*, QRect>> places;
    QSize layoutSize;
};
