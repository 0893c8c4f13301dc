#include "codelists/launchers/print_tables.h"
#include "codelists/launchers/printing.h"
#include "core/open_tables.h"
#include "handles/skbpol.h"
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

// The components hang only behind request and invoice items: in the print of a delivery note the opener
// opens nothing and relates nothing, and its closer has nothing to close.
TEST_F(PrintTablesEdges, ADeliveryNoteHasNoComponentsToOpen) {
    books.write("FP", {{"A1", 2, 100}});
    const DocumentNumber order = books.write("OP", {{"A1", 1, 150}});
    books.permit(order);
    const DocumentNumber note = books.deliver(order);
    ASSERT_FALSE(note.text().isEmpty());
    const Unit unit = books.unitOf(note);
    const UnitScope printing(unit);
    OpenF header{"hlavicky", unit.open(sypohb::table, "doklad")};
    header->setRange({KeyPiece(note)});
    const DocumentPrintTables tables(unit, "hlavicky");
    ASSERT_NE(workAreas::find("tiskzbhb"), nullptr) << "the delivery items of the document print";
    const QStringList before = related("tiskzbhb");

    EXPECT_TRUE(run("OTEVRIKOMP()"));
    for (const char* alias : {"tiskkomp", "tiskskci", "tiskvkci"})
        EXPECT_EQ(workAreas::find(alias), nullptr) << alias;
    EXPECT_EQ(related("tiskzbhb"), before);
    EXPECT_EQ(workAreas::selected().toLower(), "hlavicky");
    EXPECT_TRUE(run("ZAVRIKOMP()"));
    EXPECT_NE(workAreas::find("tiskzbhb"), nullptr);
}

// The parcel items repeat each parcel of the current table by its IDBALIKU; the item list is opened beside
// them for the layout's look-ups, unrelated. The closer clears the list and closes both. Hand working:
// parcels B1 (A1, A2) and B2 (A3), and B3 with nothing packed, print four rows: B1 A1, B1 A2, B2 A3, B3.
TEST_F(PrintTablesEdges, AParcelRepeatsForEachOfItsItems) {
    Cursor packed = books.unit("SK").open(skbpol::table);
    for (const auto& [parcel, item] : {std::pair("B1", "A1"), {"B1", "A2"}, {"B2", "A3"}, {"B9", "A1"}})
        packed.insert({{skbpol::idbaliku, parcel}, {skbpol::kod, item}, {skbpol::mnoz, 1}});
    Cursor parcels = makeScratchTable({FieldDefinition::parse("IDBALIKU", "C 12")});
    for (const QString parcel : {"B1", "B2", "B3"})
        parcels.insert(parcels.newRecord().setValue("idbaliku", parcel));
    workAreas::add("baliky", std::move(parcels));
    workAreas::select("baliky");

    ASSERT_TRUE(run("OTEVRIBPOL()"));
    EXPECT_THAT(repeating("baliky"), ElementsAre("tiskbpol"));
    EXPECT_THAT(related("baliky"), ElementsAre("tiskbpol"));
    EXPECT_NE(workAreas::find("tiskcisl"), nullptr);
    EXPECT_EQ(workAreas::selected().toLower(), "baliky");
    QStringList printed;
    Cursor& rows = workAreas::get("baliky");
    for (bool more = rows.top(); more; more = workAreas::skipRelated("baliky"))
        printed
            << Formula("ALLTRIM(baliky.idbaliku) + ' ' + ALLTRIM(tiskbpol.kod)").evaluate().text().trimmed();
    EXPECT_THAT(printed, ElementsAre("B1 A1", "B1 A2", "B2 A3", "B3"));

    EXPECT_TRUE(run("ZAVRIBPOL()"));
    EXPECT_EQ(workAreas::find("tiskbpol"), nullptr);
    EXPECT_EQ(workAreas::find("tiskcisl"), nullptr);
    EXPECT_THAT(related("baliky"), IsEmpty());
    workAreas::close("baliky");
}

} // namespace
} // namespace tavelorn
