/*
 * Checks file work on real files in a temporary folder, against which relative paths are resolved.
 * Names come in with backslashes and in differing case, and the tests then look for the one entry
 * on disk they should lead to. Most steps build on what earlier steps of the same test left there,
 * so their order matters. The tests of safe names, path parts and masks work on text alone.
 */
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/files/programs.h"
#include "platform/values/error.h"
#include "platform/values/text.h"
#include "support/temporary_folder.h"

namespace tavelorn {
namespace {

class Files : public testing::Test {
protected:
    TemporaryFolder folder;
};

TEST_F(Files, PathsFindWhatExistsInAnyCaseAndKeepTheSpellingOfTheRest) {
    makeFolder("Data\\Účty");
    EXPECT_EQ(resolvePath("DATA\\ÚČTY\\New\\a.TXT  "), folder.path() + "/Data/Účty/New/a.TXT");
    EXPECT_EQ(resolvePath(folder.path() + "\\data\\..\\DATA\\"), folder.path() + "/Data");
    EXPECT_EQ(resolvePath(""), folder.path());

    // Data and data now stand side by side, which needs a file system that tells case apart. The
    // exact spelling then wins over the other match.
    ASSERT_TRUE(QDir(folder.path()).mkdir("data"));
    EXPECT_EQ(resolvePath("data\\x"), folder.path() + "/data/x");

    EXPECT_EQ(storedPath(folder.path() + "/Data/a.txt"), "Data\\a.txt");
    EXPECT_EQ(storedPath(folder.path()), "");
    // The sibling folder begins with the same text as the root but lies outside it, so its path
    // stays whole.
    EXPECT_EQ(storedPath(folder.path() + "2/a.txt"), folder.path() + "2/a.txt");
}

TEST(Paths, ATextFromDataNamesOneFileInTheFolder) {
    const struct {
        QString text, name;
    } cases[] = {
        {"FV 2026/0117", "FV 2026_0117"},
        {"..\\..\\start.exe", "_.._start.exe"},
        {"../../etc", "_.._etc"},
        {"a:b*c?d\"e<f>g|h", "a_b_c_d_e_f_g_h"},
        {"..", ""},
        {"  Faktura č. 12  ", "Faktura č. 12"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(safeFileName(each.text), each.name) << each.text.toStdString();
}

TEST(Paths, ComeApartAndFitMasks) {
    EXPECT_EQ(asFolder("MAIN\\\\ "), "MAIN\\");
    EXPECT_EQ(asFolder(""), "");
    EXPECT_EQ(folderOf("a\\b/C.D.DBF"), "a\\b/");
    EXPECT_EQ(baseNameOf("a\\b/C.D.DBF"), "C.D");
    EXPECT_EQ(extensionOf("a\\b/C.D.DBF"), "DBF");
    EXPECT_EQ(extensionOf("a.b\\C"), "");

    EXPECT_TRUE(matchesMask("syjedn00.dbf", "??????00.DBF"));
    EXPECT_FALSE(matchesMask("SYPOHB01.DBF", "??????00.DBF"));
    // The first star has to take a.b, past the first dot, before .t*t* can match .txt.
    EXPECT_TRUE(matchesMask("a.b.txt", "*.t*t*"));
    EXPECT_FALSE(matchesMask("a.txt.bak", "*.txt"));
}

TEST_F(Files, AreWrittenCopiedRenamedListedAndRemoved) {
    makeFolder("OUT\\SUB");
    writeText("out\\B.txt", "ž");
    // Another spelling of B.txt reaches the same file, so it ends up with ž twice: 9E from the
    // default code page, then A7 from Cp852.
    appendText("OUT\\b.TXT", "ž", CodePage::Cp852);
    EXPECT_EQ(readBytes("out\\b.txt"), "\x9E\xA7");

    writeBytes("out\\c.txt", "older and longer");
    copyFile("out\\b.txt", "out\\C.TXT");
    EXPECT_THROW(renamePath("out\\c.txt", "out\\b.txt"), Error);
    renamePath("out\\c.txt", "out\\a.txt");
    renamePath("out", "done");
    // Two bytes show that the copy replaced the 16 bytes of c.txt whole, and that the refused
    // rename left it in place.
    EXPECT_EQ(fileSize("done\\a.txt"), 2);
    EXPECT_FALSE(modifiedAt("done\\a.txt").isEmpty());
    // The order ignores case; by character codes B.txt would come first.
    EXPECT_EQ(listFiles("done", "*.TXT"), (QStringList{"a.txt", "B.txt"}));
    EXPECT_EQ(listFolders("done"), QStringList{"SUB"});

    // A missing file is no error here: a throw would fail the test.
    removeFile("done\\missing");
    removeFolder("DONE");
    EXPECT_FALSE(folderExists("done"));
}

TEST_F(Files, AScratchFileIsWrittenOverWholeInItsCodePage) {
    EXPECT_THROW(writeScratchText("TCP\\IN.XML", "x"), Error); // no folder TCP
    makeFolder("TCP");
    writeScratchText("TCP\\IN.XML", "older and longer");
    writeScratchText("tcp\\in.xml", "ž");
    EXPECT_EQ(readBytes("TCP\\IN.XML"), "\x9E");
    writeScratchText("TCP\\IN.XML", "ž", CodePage::Cp852);
    EXPECT_EQ(readBytes("TCP\\IN.XML"), "\xA7");
    EXPECT_EQ(listFiles("TCP"), QStringList{"IN.XML"});
}

TEST_F(Files, FailuresThrowAndChangeNothing) {
    writeBytes("kept", "content");
    EXPECT_THROW(copyFile("missing", "kept"), Error);
    EXPECT_THROW(readBytes("missing"), Error);
    EXPECT_THROW(listFiles("missing"), Error);
    EXPECT_THROW(writeBytes("missing\\file", "x"), Error);
    // On Linux this device opens normally and fails only when written to, so the error has to be
    // caught at the write.
    EXPECT_THROW(appendBytes("/dev/full", "x"), Error);
    EXPECT_THROW(makeFolder("kept"), Error);
    EXPECT_THROW(removeFolder(""), Error);
    EXPECT_EQ(readBytes("kept"), "content");
}

TEST_F(Files, ProgramsGetTheirArgumentsAsTheyAre) {
    // A shell would expand these arguments; echo gets them untouched and joins them with a space.
    EXPECT_EQ(runProgram("echo", {"$HOME; *", "`id`"}).output, "$HOME; * `id`\n");
    EXPECT_EQ(runProgram("touch", {"made"}).exitCode, 0);
    EXPECT_TRUE(fileExists("made"));
    EXPECT_EQ(runProgram("false", {}).exitCode, 1);

    EXPECT_THROW(runProgram("sleep", {"60"}, std::chrono::milliseconds(20)), Error);
    EXPECT_THROW(runProgram("no-such-program", {}), Error);
    EXPECT_THROW(startProgram("no-such-program", {}), Error);
}

} // namespace
} // namespace tavelorn
