#include "shell_test.h"

namespace tavelorn {
namespace {

using LoginColumnFile = ShellTest;

// The user row names a column file that is no longer there: the login writes a new name and builds the file
// under it, with its sort file beside it ("…C.UDS" for "….UDF").
TEST_F(LoginColumnFile, ThatIsGoneIsBuiltAnewUnderANewName) {
    rowOf().update({{sylusk::prstsoub, "_ZMIZELY.UDF"}});
    shell.logIn();
    const QString name = rowOf()[sylusk::prstsoub].trimmed();
    EXPECT_NE(name, "_ZMIZELY.UDF");
    ASSERT_TRUE(name.endsWith(".UDF")) << name.toStdString();
    EXPECT_EQ(session().columnFile, name);
    EXPECT_TRUE(tableExists(name));
    EXPECT_TRUE(tableExists(name.chopped(4) + "C.UDS"));
}

// The end of the program without keeping the columns deletes the column file and the sort file.
TEST_F(LoginColumnFile, AndItsSortFileGoWhenTheUserDropsThem) {
    shell.logIn();
    const QString name = session().columnFile;
    ASSERT_TRUE(tableExists(name.chopped(4) + "C.UDS"));
    command("Konec(.T.)");
    EXPECT_FALSE(tableExists(name));
    EXPECT_FALSE(tableExists(name.chopped(4) + "C.UDS"));
    EXPECT_EQ(rowOf()[sylusk::prstsoub], "");
}

} // namespace
} // namespace tavelorn
