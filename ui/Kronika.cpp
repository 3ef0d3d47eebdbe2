#include "ui/Kronika.h"

#include <QScrollBar>
#include <QTextBlock>

Kronika::Kronika(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setUndoRedoEnabled(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void Kronika::AddLine(const QString& text)
{
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')); // one entry, one line
    appendPlainText(line);
    ++lines;
    moveCursor(QTextCursor::End);
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

QString Kronika::Line(int index) const { return document()->findBlockByNumber(index).text(); }

int Kronika::CurrentLine() const { return lines == 0 ? -1 : textCursor().blockNumber(); }

bool Kronika::ShowsLine(int index) const
{
    const QTextBlock block = document()->findBlockByNumber(index);
    if (!block.isValid() || index >= lines)
        return false;
    const QRectF place = blockBoundingGeometry(block).translated(contentOffset());
    return viewport()->rect().contains(place.toAlignedRect());
}
