/*
 * GoogleTest builds a new fixture for each test, so the folder, the path in it and the collected
 * lines start fresh, and the folder goes when the test ends.
 */
#pragma once
// A games' file in a temporary folder of its own, and the lines its journals report.

#include "dziennik/Baza.h"
#include "dziennik/Dziennik.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

class Plik : public testing::Test {
protected:
    Dziennik::Raport Report()
    {
        return [this](const QString& line) { reported << line; };
    }

    static int Count(const Baza& baza, const QString& table)
    {
        QSqlQuery query(baza.Polaczenie());
        // A failed query gives -1, so a missing table is never mistaken for an empty one.
        return query.exec("SELECT count(*) FROM " + table) && query.next() ? query.value(0).toInt() : -1;
    }

    static QByteArray Bytes(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    static void Write(const QString& file, const QByteArray& bytes)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    QTemporaryDir folder;
    // Built from folder, which must therefore stay declared above it.
    QString path = folder.filePath("plytkon.sqlite");
    QStringList reported;
};
