#pragma once
// A word list of the words given, one a line, compiled from a text file in a folder that lives
// as long as the list is needed.

#include "slownik/Slownik.h"

#include <QFile>
#include <QTemporaryDir>

#include <optional>

class ListaTestowa {
public:
    explicit ListaTestowa(const char* words)
    {
        QFile list(folder.filePath(QStringLiteral("slowa.txt")));
        list.open(QIODevice::WriteOnly);
        list.write(words);
        list.close();
        slownik.emplace(list.fileName().toStdString());
    }
    const Slownik* get() const { return &*slownik; }

private:
    QTemporaryDir folder;
    std::optional<Slownik> slownik;
};
