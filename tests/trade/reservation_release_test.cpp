#include "reserving_unit.h"

#include "codelists/module.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

/// A second unit of received orders, OP02, on the same sets, reserving what it takes; ten of A1 in stock.
struct ReservationRelease : testing::Test {
    ReservationRelease() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addSalePrice("A1", 100);
        books.write("FP", {{"A1", 10, 50}});
        addReservingUnits(firm);
        second.emplace(firm.database(), "02");
        session().gsklokace = "01";
    }

    /// A new order of ALFA in OP01 of one item, saved by the user.
    DocumentNumber enterOrder(const QString& quantity) {
        user.start([] { GENMODUL("OP"); }).click("Nový doklad").page("Plátce").type("prkod", "ALFA");
        user.click("Vlož")
            .type("kod", "A1")
            .page("Cena")
            .type("neuctmn", quantity)
            .press("TAB")
            .click("Ulož");
        user.click("Skončit").click("Uložit").sees("Doklad byl uložen").click("OK");
        DocumentNumber last;
        for (const Record& header : openHeaders(books.unit("OP")).startingWith(Prefix{"OP01"}))
            last = header[sypohb::doklad];
        return last;
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    std::optional<Bookkeeper> second; // of OP02, once it is there
    User user;
};

TEST_F(ReservationRelease, AnOrderLowersWhatThePartnersOrdersInTheOtherUnitsReserve) {
    const DocumentNumber first = second->write("OP", {{"A1", 3, 100}});
    const DocumentNumber next = second->write("OP", {{"A1", 4, 100}});
    const DocumentNumber own = books.write("OP", {{"A1", 2, 100}});
    ASSERT_EQ(second->request(first)[skpzhb::mnreze], 3_d);
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named);
        firm.set("POULOZENI", named ? "EVVSNIZREZ" : "", {.module = "OP"});
        enterOrder("5");
        // Five taken from the three of the first and two of the four of the next; the own unit's row keeps
        // its two.
        EXPECT_EQ(second->request(first)[skpzhb::mnreze], named ? 0_d : 3_d);
        EXPECT_EQ(second->request(next)[skpzhb::mnreze], named ? 2_d : 4_d);
        EXPECT_EQ(books.request(own)[skpzhb::mnobje], 2_d);
    }
}

// Before the row that gives, in stored order: BETA's order in OP02, ALFA's at location 02, and ALFA's in
// OP03, a unit without a default level; each holds 3 reserved.
TEST_F(ReservationRelease, RowsOfAnotherPartnerLocationOrOfAUnitWithoutDefaultLevelKeepTheirReservation) {
    books.addPartner("BETA");
    books.addLocation("02");
    Cursor units = firm.unit("OP").open(syjedn::table, "jednno");
    for (const QString module : {"OP", "FV"}) {
        units.seek(module, "01");
        Record copy = units.record();
        units.insert(copy.set(syjedn::jednno, "03").set(syjedn::urrez, ""));
    }
    Bookkeeper third(firm.database(), "03");
    const std::vector<DocumentNumber> kept{
        second->write("OP", {{"A1", 3, 100}}, {.partner = "BETA"}),
        second->write("OP", {{.kod = "A1", .mnoz = 3, .price = 100, .lokace = "02"}}),
        third.write("OP", {{"A1", 3, 100}}),
    };
    const DocumentNumber giving = second->write("OP", {{"A1", 4, 100}});
    Cursor items = books.unit("OP").open(skpzhb::table, "cislopz");
    for (const DocumentNumber& order : kept) {
        ASSERT_TRUE(items.seek(books.request(order)[skpzhb::cislopz]));
        items.update(Record(items.record()).set({{skpzhb::mnobje, 0_d}, {skpzhb::mnreze, 3_d}}));
    }
    firm.set("POULOZENI", "EVVSNIZREZ", {.module = "OP"});
    enterOrder("5");
    for (const DocumentNumber& order : kept)
        EXPECT_EQ(books.request(order)[skpzhb::mnreze], 3_d) << order.text();
    EXPECT_EQ(second->request(giving)[skpzhb::mnreze], 0_d) << "4 of the 5 ordered";
}

TEST_F(ReservationRelease, ALinkedRowKeepsReservedOnlyWhatItsLiveLinksHaveNotTaken) {
    const DocumentNumber linked = second->write("OP", {{"A1", 10, 100}});
    const QString key = second->request(linked).padded(skpzhb::cislopz);
    firm.set("POULOZENI", "ARSNIZREZE", {.module = "OP"});
    const DocumentNumber order = books.write("OP", {{"A1", 3, 100}, {"A1", 4, 100}});
    Cursor items = books.unit("OP").open(skpzhb::table, "cislopz");
    for (int line : {0, 1}) {
        ASSERT_TRUE(items.seek(books.request(order, line)[skpzhb::cislopz]));
        items.update(Record(items.record()).set(skpzhb::aradek, key));
    }
    // The user saves the order again, and then with its item of four cancelled.
    user.start([order] { openDocument(order); }).click("uloz").click("Uložit");
    EXPECT_EQ(second->request(linked)[skpzhb::mnreze], 3_d) << "10 less the 7 of its two links";
    EXPECT_EQ(second->request(linked)[skpzhb::mnobje], 0_d);
    user.start([order] { openDocument(order); }).click("uloz").pickRow("polozky", 1).click("Zruš");
    user.sees("Opravdu chcete položku zrušit?").click("OK").click("Uložit");
    EXPECT_EQ(second->request(linked)[skpzhb::mnreze], 7_d) << "the cancelled four count no more";
}

} // namespace
} // namespace tavelorn
