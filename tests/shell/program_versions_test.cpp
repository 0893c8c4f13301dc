// Which copy of the program runs: the version texts compared by their first three groups, and a copy in the
// start folder that is equal, older or has no version at all.

#include "shell/start/version.h"
#include "shell_test.h"

#include <QCoreApplication>

namespace tavelorn {
namespace {

using ProgramVersions = ShellTest;

// By hand: each group is filled to four digits on the left, a missing one is 0000, a fourth is dropped; 5.2.9
// then sorts before 5.2.10 as text, and 5.2.18.7 equals 5.2.18.1.
TEST_F(ProgramVersions, CompareByTheirFirstThreeGroupsFilledToFourDigits) {
    for (const auto& [version, normalized] : {std::pair{"5.2.9", "0005.0002.0009"},
                                              {"5.2.10", "0005.0002.0010"},
                                              {"5.2.18.7", "0005.0002.0018"},
                                              {"5.2.18.1", "0005.0002.0018"},
                                              {"12", "0012.0000.0000"},
                                              {"", "0000.0000.0000"},
                                              {"1.2", "0001.0002.0000"}})
        EXPECT_EQ(normalizedVersion(version), normalized) << version;
    EXPECT_LT(normalizedVersion("5.2.9"), normalizedVersion("5.2.10"));
}

enum class Copy { FourthGroupOnly, Older, Unversioned };

struct CopyInTheStartFolder : ShellTest, testing::WithParamInterface<Copy> {};

// By hand: a copy of the same name in the start folder that differs only in a fourth group, one that is
// older, and one without any version resource all let the running copy start.
TEST_P(CopyInTheStartFolder, ThatIsEqualOlderOrUnversionedLetsTheProgramRun) {
    const QString running = QCoreApplication::applicationFilePath();
    QByteArray program = readBytes(running);
    const QByteArray version = programVersion().toLatin1();
    const QByteArray mark = "=" + version + '\0';
    ASSERT_TRUE(program.contains(mark));
    switch (GetParam()) {
    case Copy::FourthGroupOnly: program.replace(mark, "=" + version + ".9" + '\0'); break;
    case Copy::Older: program.replace(mark, QByteArray("=0.0.1") + '\0'); break;
    case Copy::Unversioned: program = "no version resource here"; break;
    }
    writeBytes(fileNameOf(running), program);
    shell.logIn();
    EXPECT_TRUE(isLoggedIn());
}

INSTANTIATE_TEST_SUITE_P(, CopyInTheStartFolder,
                         testing::Values(Copy::FourthGroupOnly, Copy::Older, Copy::Unversioned));

} // namespace
} // namespace tavelorn
