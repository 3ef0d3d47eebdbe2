#pragma once
// Where the programs find the data files they read. In the build folder a data file lies beside
// the program; installed, the program is in bin/ and its data in share/plytkon/ of the same
// prefix. Looking in both places lets the same binaries run from the build folder, from any
// install prefix and from the package.

#include <QCoreApplication>
#include <QString>

namespace dane {

// The path of the data file `name`: beside the program if it is there, else in
// ../share/plytkon/ from the program's folder; empty when neither holds it.
QString DataFile(const QString& name, const QString& programFolder = QCoreApplication::applicationDirPath());

} // namespace dane
