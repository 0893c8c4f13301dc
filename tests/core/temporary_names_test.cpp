#include "core/core_test.h"

#include "platform/files/files.h"
#include "platform/formula/variables.h"

namespace tavelorn {
namespace {

using TemporaryNames = CoreTest;

// A name is handed out only while no file of it exists: once a file of the name just given is made, the next
// call gives another. DocName also leaves the name in the variable it is lent, and DocName1 ends the name
// with the extension asked for.
TEST_F(TemporaryNames, PassOverAFileThatExistsAndAreLeftWithTheCaller) {
    session().gpatht = "";
    const Scope lent{{"jmeno", ""}};
    const QString session = evaluate("DocName(@jmeno, '.UID')").text();
    EXPECT_EQ(evaluate("jmeno"), session);
    writeText(session + ".UID", "x");
    const QString next = evaluate("DocName('', '.UID')").text();
    EXPECT_NE(next, session);
    EXPECT_EQ(next.size(), 8);
    EXPECT_FALSE(fileExists(next + ".UID"));

    const QString copy = evaluate("DocName1()").text();
    writeText(copy, "x");
    const QString another = evaluate("DocName1()").text();
    EXPECT_NE(another, copy);
    EXPECT_TRUE(another.endsWith(".DBF"));
    EXPECT_FALSE(fileExists(another));

    const QString layout = evaluate("DocName1('.FRX')").text();
    EXPECT_TRUE(layout.startsWith(u'_') && layout.endsWith(".FRX") && layout.size() == 12)
        << layout.toStdString();
}

} // namespace
} // namespace tavelorn
