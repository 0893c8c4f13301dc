#include "platform/values/clock.h"
#include "support/temporary_folder.h"

#include <QFile>

#include <gmock/gmock.h>

namespace {

/// Every test starts at the same moment, so that none depends on the day it runs.
class FixedClock : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        using namespace tavelorn;
        Clock::set(DateTime{Date{2026, 3, 16}, 9, 30, 0});
    }
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A change of a server login's password writes the password file: never that of whoever runs the tests.
    qputenv("PGPASSFILE", QFile::encodeName(tavelorn::inRunFolder("pgpass")));
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FixedClock);
    return RUN_ALL_TESTS();
}
