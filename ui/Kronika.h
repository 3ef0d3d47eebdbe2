#pragma once
// The log: one line per entry, appended at the bottom and brought into view, never selected and
// never edited, with its vertical scroll bar always there. A plain text document lays out a new
// line on its own, so appending costs the same however long the log has grown (a list view lays
// out every earlier line again, which a flood of chat lines turned into minutes).

#include <QPlainTextEdit>

class Kronika : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Kronika(QWidget* parent);

    void AddLine(const QString& text);

    int LineCount() const { return lines; }
    QString Line(int index) const;
    // Where the log stands: its newest line; -1 while it is empty.
    int CurrentLine() const;
    // Whether the whole line lies in the visible part.
    bool ShowsLine(int index) const;

private:
    int lines = 0;
};
