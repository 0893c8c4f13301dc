// The window in which rows are marked, over a table without rows: it opens under its caption, marking all or
// none changes nothing, and its confirming action finds no chosen row.

#include "code_lists_test.h"
#include "codelists/lists/syvybrci.h"
#include "core/open_tables.h"
#include "platform/formula/script_object.h"

namespace tavelorn {
namespace {

using namespace testing;

struct EmptyChoice : syvybrci {
    EmptyChoice(const QString& alias, QStringList& chosen) : syvybrci("volba", alias), chosen(chosen) {}
    std::vector<GridColumn> columns() override {
        return {column("Kód", "kod").stretched(), markColumn("Přidat")};
    }
    void confirm() override {
        for (const Record& row : markedRows())
            chosen << row.value("KOD").text();
        confirmed = true;
        close();
    }
    QStringList& chosen;
    inline static bool confirmed = false;
};

using MultiChoiceEmpty = CodeListsTest;

TEST_F(MultiChoiceEmpty, AnEmptyTableGivesNoChosenRow) {
    static QStringList chosen;
    chosen.clear();
    EmptyChoice::confirmed = false;
    OpenF offer{"offer", makeScratchTable(
                             {FieldDefinition::parse("KOD", "C 10"), FieldDefinition::parse("ZMENA", "L")})};
    user.start([] { Window::open<EmptyChoice>("offer", chosen); });
    EXPECT_EQ(user.title(), "Výběr položek");
    EXPECT_EQ(user.currentRow("grid1"), -1);
    user.start([] { runCommand("volba.selall()"); });
    user.start([] { runCommand("volba.selno()"); });
    user.click("Přidej");
    EXPECT_TRUE(EmptyChoice::confirmed);
    EXPECT_THAT(chosen, IsEmpty());
}

} // namespace
} // namespace tavelorn
