/*
 * Checks how dane::DataFile looks up a file by name, given the program's folder: a copy in that
 * folder wins over the one in share/plytkon, and a name found in neither gives an empty string.
 * Each case builds its own tree in a fresh temporary folder, so files of one case cannot answer
 * for another.
 */
#include "net/Dane.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// An install prefix with the program's folder bin/, the data folder share/plytkon/, and the
// given files (paths relative to the prefix). Returns the program's folder.
QString PrefixWith(const QTemporaryDir& prefix, const std::vector<QString>& files)
{
    const QDir root(prefix.path());
    root.mkpath(QStringLiteral("bin"));
    root.mkpath(QStringLiteral("share/plytkon"));
    // Opening for writing creates the file empty, and the temporary QFile closes it at once. QFile
    // makes no missing folders, so the two mkpath calls must come first.
    for (const QString& file : files)
        QFile(root.filePath(file)).open(QIODevice::WriteOnly);
    return root.filePath(QStringLiteral("bin"));
}

TEST(Dane, TheFileBesideTheProgramComesFirstThenTheInstalledOne)
{
    struct Case {
        std::vector<QString> files;
        QString found; // relative to the prefix; empty: not found
    };
    // The last case holds near misses: another name in bin/, and the right name one folder too
    // high, in share/.
    const std::vector<Case> cases = {
        {{QStringLiteral("bin/lista")}, QStringLiteral("bin/lista")},
        {{QStringLiteral("share/plytkon/lista")}, QStringLiteral("share/plytkon/lista")},
        {{QStringLiteral("bin/lista"), QStringLiteral("share/plytkon/lista")}, QStringLiteral("bin/lista")},
        {{QStringLiteral("bin/inna"), QStringLiteral("share/lista")}, QString()},
    };
    for (const Case& c : cases) {
        QTemporaryDir prefix;
        ASSERT_TRUE(prefix.isValid());
        const QString found = dane::DataFile(QStringLiteral("lista"), PrefixWith(prefix, c.files));
        // A miss is compared with an empty string, because filePath of an empty name would give
        // the prefix folder itself.
        EXPECT_EQ(found, c.found.isEmpty() ? QString() : prefix.filePath(c.found)) << c.found.toStdString();
    }
}

TEST(Dane, AFolderOfThatNameIsNoDataFile)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const QString bin = PrefixWith(prefix, {});
    // The name now exists beside the program, but as a folder, so a lookup that tests only for
    // existence would fail here.
    ASSERT_TRUE(QDir(bin).mkdir(QStringLiteral("lista")));
    EXPECT_EQ(dane::DataFile(QStringLiteral("lista"), bin), QString());
}

} // namespace
