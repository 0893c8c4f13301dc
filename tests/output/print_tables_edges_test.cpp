#include "codelists/launchers/print_tables.h"
#include "codelists/launchers/printing.h"
#include "core/open_tables.h"
#include "handles/skcisl.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Print tables opened beside a table of document headers, as catalogue formulas open them.
class PrintTablesEdges : public BooksTest {
protected:
    PrintTablesEdges() {
        registerPrintTables(registry());
        registerPrintFormulas(registry());
    }

    static bool run(const QString& formula) { return Formula(formula).evaluate().logical(); }

    static QStringList repeating(const QString& parent) {
        QStringList children;
        for (const Relation& relation : workAreas::relations(parent))
            if (relation.oneToMany)
                children << relation.child.toLower();
        return children;
    }

    static QStringList related(const QString& parent) {
        QStringList children;
        for (const Relation& relation : workAreas::relations(parent))
            children << relation.child.toLower();
        return children;
    }

    static QStringList codes(const QString& alias) {
        QStringList seen;
        Cursor& rows = workAreas::get(alias);
        for (bool more = rows.top(); more; more = rows.next())
            seen << rows.record()[skcisl::kod];
        return seen;
    }
};

// A table opened by name takes its order descending and its filter when asked, and is related to the current
// table only when a relation is given.
TEST_F(PrintTablesEdges, ATableOpenedByNameTakesItsOrderDescendingAndItsFilter) {
    books.addItem("A3");
    OpenF header{"hlavicky", books.unit("FV").open(sypohb::table, "doklad")};
    ASSERT_TRUE(run("OTEVRISB('SKCISL' + gskciakt, 'kod', 'zbozi', '', .F., .T., \"KOD <> 'A2'\")"));
    EXPECT_EQ(workAreas::selected().toLower(), "hlavicky");
    EXPECT_THAT(codes("zbozi"), ElementsAre("A3", "A1"));
    EXPECT_THAT(related("hlavicky"), IsEmpty());
    EXPECT_TRUE(run("ZAVRISB('zbozi', '')"));
    EXPECT_EQ(workAreas::find("zbozi"), nullptr);
    EXPECT_EQ(workAreas::selected().toLower(), "hlavicky");
}

// A closer of the item family empties the whole one-to-many list, but closes only its own alias, whose
// neighbour stays related until its own closer.
TEST_F(PrintTablesEdges, AFamilyCloserEmptiesTheListButClosesOnlyItsOwnTable) {
    const DocumentNumber sold = books.write("FV", {{"A1", 1, 100}});
    OpenF header{"hlavicky", books.unitOf(sold).open(sypohb::table, "doklad")};
    header->setRange({KeyPiece(sold)});
    ASSERT_TRUE(run("OTEVRIKOHB() AND OTEVRIZB()"));
    EXPECT_THAT(repeating("hlavicky"), ElementsAre("tiskkohb", "tiskzbhb"));

    EXPECT_TRUE(run("ZAVRIKOHB()"));
    EXPECT_EQ(workAreas::find("tiskkohb"), nullptr);
    EXPECT_NE(workAreas::find("tiskzbhb"), nullptr);
    EXPECT_THAT(repeating("hlavicky"), IsEmpty());
    EXPECT_THAT(related("hlavicky"), ElementsAre("tiskzbhb"));

    EXPECT_TRUE(run("ZAVRIZB()"));
    EXPECT_EQ(workAreas::find("tiskzbhb"), nullptr);
    EXPECT_THAT(related("hlavicky"), IsEmpty());
    EXPECT_EQ(workAreas::selected().toLower(), "hlavicky");
}

// A line of a long text that is not there is an empty text: a document without texts, an unknown document.
TEST_F(PrintTablesEdges, ALineOfALongTextThatIsNotThereIsEmpty) {
    const DocumentNumber sold = books.write("FV", {{"A1", 1, 100}});
    OpenF header{"hlavicky", books.unitOf(sold).open(sypohb::table, "doklad")};
    ASSERT_TRUE(run("OTEVRIDESC()"));
    const Registry& names = registry();
    EXPECT_EQ(names.call("VRATDESC", {sold.text(), 1, "A"}).text(), "");
    EXPECT_EQ(names.call("VRATDESC", {"FV0199999999", 1}).text(), "");
    EXPECT_EQ(workAreas::selected().toLower(), "hlavicky");
    EXPECT_TRUE(run("ZAVRIDESC()"));
}

} // namespace
} // namespace tavelorn
