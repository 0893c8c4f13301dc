// The request items related to the headers of a document print, with other print tables related before them,
// as the document print and report formulas open and close them.

#include "codelists/launchers/print_tables.h"
#include "codelists/launchers/printing.h"
#include "core/open_tables.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The formulas find the tables they relate through the global work areas, so each test opens its
// header as "hlavicky" and reads the outcome back from there.
class RequestItemsRelation : public BooksTest {
protected:
    RequestItemsRelation() {
        // Formulas call these functions by name, so both registrations must precede the first
        // run().
        registerPrintTables(registry());
        registerPrintFormulas(registry());
    }

    // Gives the formula's own logical result, so a test sees what the opener or closer reports.
    static bool run(const QString& formula) { return Formula(formula).evaluate().logical(); }

    // Keeps the order in which the relations were set, which ElementsAre then checks; with
    // repeating, only the one-to-many entries remain.
    static QStringList children(const QString& parent, bool repeating) {
        QStringList all;
        for (const Relation& relation : workAreas::relations(parent))
            if (!repeating || relation.oneToMany)
                all << relation.child.toLower();
        return all;
    }
};

TEST_F(RequestItemsRelation, TheItemsComeAfterTheListAndTheirCloserClearsTheWholeList) {
    const DocumentNumber order = books.write("OP", {{"A1", 1, 100}, {"A2", 2, 50}});
    OpenF header{"hlavicky", books.unitOf(order).open(sypohb::table, "doklad")};
    ASSERT_TRUE(run("OTEVRIUC()"));
    ASSERT_TRUE(run("OTEVRIPZ()"));
    EXPECT_EQ(workAreas::selected().toLower(), "hlavicky");
    EXPECT_THAT(children("hlavicky", true), ElementsAre("tiskuchb", "tiskpzhb"));
    EXPECT_EQ(workAreas::get("tiskpzhb").order().tag.toUpper(), "CISLOPZ");

    // The one-to-many list belongs to the parent as a whole: emptying it also drops the entry of
    // tiskuchb, whose plain relation remains until ZAVRIUC.
    EXPECT_TRUE(run("ZAVRIPZ()"));
    EXPECT_EQ(workAreas::find("tiskpzhb"), nullptr);
    EXPECT_THAT(children("hlavicky", true), IsEmpty()) << "the entries of others go too";
    EXPECT_THAT(children("hlavicky", false), ElementsAre("tiskuchb")) << "their relations stay";
    EXPECT_TRUE(run("ZAVRIUC()"));
}

TEST_F(RequestItemsRelation, ItemsOpenAlreadyAreTakenInTheirOrderAndClosedAllTheSame) {
    const DocumentNumber order = books.write("OP", {{"A1", 1, 100}, {"A2", 2, 50}, {"A1", 3, 90}});
    OpenF header{"hlavicky", books.unitOf(order).open(sypohb::table, "doklad")};
    // Opened here without a tag, so the CISLOPZ order found later can only come from OTEVRIPZ.
    workAreas::add("tiskpzhb", books.unitOf(order).open(skpzhb::table));
    workAreas::select("hlavicky");
    ASSERT_TRUE(run("OTEVRIPZ()"));
    EXPECT_EQ(workAreas::get("tiskpzhb").order().tag.toUpper(), "CISLOPZ");
    // Without the range the walk would go on to other headers and could count their rows too.
    header->setRange({KeyPiece(order)});
    int rows = 0;
    // skipRelated moves through the related items before the next header: one header with three
    // items, A1 twice among them, gives 3 rows.
    for (bool more = header->top(); more; more = workAreas::skipRelated("hlavicky"))
        ++rows;
    EXPECT_EQ(rows, 3);
    EXPECT_TRUE(run("ZAVRIPZ()"));
    EXPECT_EQ(workAreas::find("tiskpzhb"), nullptr);
}

} // namespace
} // namespace tavelorn
