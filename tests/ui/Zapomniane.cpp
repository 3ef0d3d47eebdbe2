#include "Zapomniane.h"
#include "support/Magistrala.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <optional>

namespace {

class UstawieniaTymczasowe final : public ::testing::Environment {
public:
    void SetUp() override
    {
        folder.emplace();
        ASSERT_TRUE(folder->isValid());
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
                QSettings::setPath(format, scope, folder->path());
        // The games' file too: the windows record their games there.
        qputenv("XDG_DATA_HOME", folder->path().toUtf8());
        // No test reaches the desktop's notifications: a test of them starts a bus of its own.
        qputenv("DBUS_SESSION_BUS_ADDRESS", Magistrala::Nowhere(*folder).toUtf8());
        Zapomniane::CallNobody();
    }
    void TearDown() override { folder.reset(); }

private:
    std::optional<QTemporaryDir> folder;
};

[[maybe_unused]] ::testing::Environment* const kSettings = ::testing::AddGlobalTestEnvironment(new UstawieniaTymczasowe);

} // namespace
