// The line of a VAT statement goes no higher than the statement's last line.

#include "accounting/module.h"
#include "handles/ucvdph.h"
#include "handles/ucvdpp.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

using namespace testing;

struct SmallAccountingEditors : EditorsTest {
    SmallAccountingEditors() : EditorsTest(registerAccounting) {}
    User& openList(const QString& prompt) { return user.choose("Číselníky", "Účetní", prompt); }
};

// The statement A ends at line 40 and B at 60: a line of A takes 40 and not 41; chosen B, it takes 60.
TEST_F(SmallAccountingEditors, AVatLineGoesNoHigherThanItsStatementsLastLine) {
    Cursor statements = openTable(ucvdph::table, "vykazdph");
    statements.insert({{ucvdph::vykazdph, "A"}, {ucvdph::popis, "Výkaz A"}, {ucvdph::maxr, 40}});
    statements.insert({{ucvdph::vykazdph, "B"}, {ucvdph::popis, "Výkaz B"}, {ucvdph::maxr, 60}});
    openList("Řádky výkazů DPH").click("Nový");
    EXPECT_TRUE(user.title().contains("Položky výkazů DPH")) << user.title().toStdString();
    EXPECT_EQ(user.text("radek"), "1");
    user.pick("vykazdph", "A").press("TAB").retype("radek", "41").press("TAB");
    EXPECT_TRUE(user.notices().join("\n").contains("Zadejte číslo od 1 do 40.")) << user.notices().join("\n");
    user.retype("radek", "40").press("TAB");
    EXPECT_EQ(user.text("radek"), "40");
    user.pick("vykazdph", "B").press("TAB").retype("radek", "60").press("TAB").click("Uložit");
    Cursor lines = openTable(ucvdpp::table);
    ASSERT_TRUE(lines.locate([](const Record& row) { return row[ucvdpp::vykazdph].trimmed() == "B"; }));
    EXPECT_EQ(lines[ucvdpp::radek], 60);
}

} // namespace
} // namespace tavelorn
