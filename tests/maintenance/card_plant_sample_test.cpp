// A firm made from the sample card plant has what the shop floor's entry windows default to and take: the
// workshops' locations, the overhead work items with their rates, the waste items, the packing tape, the
// plastics in the workshops that use them, the cards of a job under its number, and orders whose planned
// lines and material plan the windows find.

#include "consistency/consistency.h"
#include "core/context/shared_tables.h"
#include "documents/framework/document_state.h"
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skstlo.h"
#include "handles/skstsc.h"
#include "handles/sypohb.h"
#include "handles/syvzory.h"
#include "handles/vkcisl.h"
#include "handles/vypreb.h"
#include "handles/vyprty.h"
#include "handles/vyspec.h"
#include "handles/vystav.h"
#include "maintenance/firms/new_firm.h"
#include "maintenance/maintenance_test.h"
#include "pricing/card.h"
#include "pricing/prices/price_engine.h"
#include "pricing/terms.h"
#include "support/bookkeeper.h"

namespace tavelorn {
namespace {

using testing::Contains;
using testing::IsEmpty;

class CardPlant : public testing::Test {
protected:
    CardPlant() {
        const int fino = createFirm({.name = "Kartotisk Bělá s.r.o.",
                                     .folder = "KARTY",
                                     .firstDay = {2026, 1, 1},
                                     .rowsFolder = sample});
        Session& now = session();
        now.gfino = fino;
        now.gpathf = "KARTY\\";
        openFirmTables();
    }

    Unit unit(const QString& module) const { return {session().firm(), module, "01"}; }

    /// What the location holds of the item and may still issue: STAV − POVVYD − BLKVYD.
    Decimal freeStock(const QString& location, const QString& code) const {
        Cursor states = unit("SK").open(skstlo::table, "kod");
        if (!states.seek(location, code))
            return 0;
        return states[skstlo::stav] - states[skstlo::povvyd] - states[skstlo::blkvyd];
    }

    const QString sample = "VZORY\\KARTY\\";
    TestFirm prepared{{registerRules, registerUi}};
};

TEST_F(CardPlant, IsOfferedBesideTheOtherSamples) {
    EXPECT_THAT(column(openTable(syvzory::table), "CESTA"), Contains("VZORY\\KARTY"));
    EXPECT_TRUE(tableExists(sample + "VYSPEC01"));
}

// Each row: the table, the code that a window defaults to or looks up, and what it is.
struct DefaultCode {
    const char* table;
    const char* code;
    const char* what;
};

TEST_F(CardPlant, HasEveryCodeThatTheEntryWindowsDefaultTo) {
    const std::vector<DefaultCode> codes{
        {"SKJELO", "01", "the location of the waste receipt and the last default of every window"},
        {"SKJELO", "LA", "spot-tacking"},
        {"SKJELO", "L1", "the press that spot-tacking books its second work lines at"},
        {"SKJELO", "VY", "punching"},
        {"SKJELO", "CI", "chip gluing"},
        {"SKJELO", "BA", "packing"},
        {"SKJELO", "TI", "offset print"},
        {"SKJELO", "SI", "screen print"},
        {"SKJELO", "TD", "digital print"},
        {"SKJELO", "S1", "the card stock of the base window"},
        {"SKJELO", "SL", "the card stock of spot-tacking"},
        {"SKJELO", "ST", "the card stock of digital print"},
        {"VKCISL", "3-11", "production overhead"},
        {"VKCISL", "3-01", "administrative overhead"},
        {"SKCISL", "ODPADPLAST1", "one-sided plastic waste"},
        {"SKCISL", "ODPADPLAST2", "two-sided plastic waste"},
        {"SKCISL", "ODPADKARTY", "card waste"},
        {"SKCISL", "ODPADOVER", "overlay waste of spot-tacking"},
        {"SKCISL", "ODPADOVERMP", "overlay waste with tape of spot-tacking"},
    };
    const Unit stock = unit("SK");
    for (const DefaultCode& code : codes) {
        const QString table = code.table;
        Cursor rows = table == "SKJELO"   ? stock.open(skjelo::table, "lokace")
                      : table == "VKCISL" ? stock.open(vkcisl::table, "kod")
                                          : stock.open(skcisl::table, "kod");
        EXPECT_TRUE(rows.seek(QString(code.code))) << code.table << " " << code.code << ": " << code.what;
    }
}

// The base window takes the first work item in code order whose ZEMEP begins with the mark, and prices its
// hours for the order's partner: 90 minutes of production overhead are 1.5 × 600 = 900 Kč, of administrative
// overhead 1.5 × 240 = 360 Kč.
TEST_F(CardPlant, MarksItsOverheadWorkItemsAndPricesTheirHours) {
    const Unit stock = unit("SK");
    const auto firstMarked = [&](const QString& mark) {
        for (const Record& work : stock.open(vkcisl::table, "kod").all()) {
            if (QString(work[vkcisl::zemep]).startsWith(mark))
                return QString(work[vkcisl::kod]).trimmed();
        }
        return QString();
    };
    EXPECT_EQ(firstMarked("KORVAVYROBA"), "3-11");
    EXPECT_EQ(firstMarked("KORVASPRAVA"), "3-01");

    const Unit orders = unit("VY");
    Cursor headers = orders.open(sypohb::table, "doklad");
    ASSERT_TRUE(headers.seek(DocumentNumber("VY0100000001")));
    for (const auto& [code, hourly] : {std::pair{"3-11", 600}, std::pair{"3-01", 240}})
        EXPECT_EQ(URCI_CENU(orders, cardOf(orders, "VK", code), termsOf(headers.record())).amount,
                  Decimal(hourly))
            << code;
}

TEST_F(CardPlant, KeepsPackingTapeAndWasteWhereTheWindowsLookForThem) {
    // Packing takes the first item of commodity BALPASKA that the packing room has in stock.
    Cursor cards = unit("SK").open(skcisl::table, "kod");
    ASSERT_TRUE(cards.seek(QString("PASKA-BAL")));
    EXPECT_EQ(QString(cards[skcisl::komodita]).trimmed(), "BALPASKA");
    EXPECT_EQ(freeStock("BA", "PASKA-BAL"), 1500_d);
    // The print shop has one-sided waste to issue against a two-sided one, and its plastics.
    EXPECT_EQ(freeStock("TI", "ODPADPLAST1"), 40_d);
    EXPECT_EQ(freeStock("TI", "PVC-LIC-076"), 1000_d);
    EXPECT_EQ(freeStock("CI", "CIP-KONT"), 5000_d);
    // The cards of a job lie under its number, counted as one quantity, and are offered by the card picker.
    ASSERT_TRUE(cards.seek(QString("ZAKKARTY")));
    EXPECT_TRUE(cards[skcisl::serno]);
    EXPECT_EQ(QString(cards[skcisl::komodita]).trimmed(), "KARTY");
    Cursor serials = unit("SK").open(skstsc::table, "lcislo");
    ASSERT_TRUE(serials.seek(QString("S1"), QString("ZAKKARTY"), QString("DPJ-PRUKAZ")));
    EXPECT_EQ(serials[skstsc::stav], 1500_d);
}

/// An order's planned material line that a window finds: issue side, not the product, the code, the
/// workshop as its target.
struct PlannedLine {
    const char* order;
    const char* location;
    const char* code;
    const char* window;
};

TEST_F(CardPlant, HasOrdersWhosePlannedLinesAndMaterialPlanTheWindowsFind) {
    const Unit orders = unit("VY");
    QStringList open;
    for (const Record& header : orders.open(sypohb::table, "doklad").all()) {
        if (DocumentNumber(header[sypohb::doklad]).module() == "VY" && !header[sypohb::ukonceno])
            open << QString(header[sypohb::vcislo]).trimmed();
    }
    EXPECT_EQ(open, (QStringList{"SPH-DEBET(05.01.2026)", "DPJ-VYROBA(07.01.2026)", "DPJ-PRUKAZ(12.01.2026)",
                                 "LETNA-VERNOST", "DRUHA-SERIE(19.01.2026)", "NAHRADNI-PRUKAZY(06.01.2026)",
                                 "HRADEC-PERSO(14.01.2026)", "HRADEC-MAILING(16.01.2026)", "PRUKAZY-DATA",
                                 "SITY-DEBET(08.01.2026)", "MP-OVERLAY(09.01.2026)"}))
        << "the finished order of last year is not offered";

    const std::vector<PlannedLine> planned{
        {"VY0100000001", "TI", "PVC-LIC-076", "offset print, front"},
        {"VY0100000001", "TI", "PVC-RUB-076", "offset print, back"},
        {"VY0100000001", "CI", "CIP-KONT", "chip gluing"},
        {"VY0100000002", "TD", "PVC-POT-LIC", "digital print on plastic"},
        {"VY0100000002", "LA", "PVC-JADRO", "spot-tacking, plastic"},
        {"VY0100000002", "LA", "CIP-BEZK", "spot-tacking, chips"},
        {"VY0100000003", "S1", "ZAKKARTY", "additional issue of cards"},
        {"VY0100000004", "TD", "PAPIR-SRA3", "digital print on paper"},
        {"VY0500000002", "LA", "OVERLAY-LIC", "magnetic tape laying, overlay"},
        {"VY0500000002", "LA", "MP-HICO", "magnetic tape laying, tape"},
    };
    Cursor lines = orders.open(skpzhb::table, "cislopz");
    Cursor plan = orders.open(vyspec::table, "doklad");
    for (const PlannedLine& line : planned) {
        const DocumentNumber order(line.order);
        int found = 0;
        for (const Record& row : lines.startingWith(order)) {
            EXPECT_TRUE(order.owns(row[skpzhb::cislopz])) << "stored under the order's own keys";
            found += QString(row[skpzhb::kod]).trimmed() == line.code &&
                     row[skpzhb::cillok] == line.location && !row[skpzhb::skstr] && !row[skpzhb::hlav] &&
                     row[skpzhb::mnpovo] + row[skpzhb::dodano] == 0;
        }
        EXPECT_EQ(found, 1) << line.window;
        bool planned = false;
        for (const Record& row : plan.startingWith(order))
            planned |= QString(row[vyspec::kod]).trimmed() == line.code;
        EXPECT_TRUE(planned || QString(line.code) == "ZAKKARTY") << line.window << ": in the material plan";
    }
    // Each order that is not finished has its product line, to be received into the card stock.
    for (const char* number :
         {"VY0100000001", "VY0100000002", "VY0100000003", "VY0100000004", "VY0200000003"}) {
        int products = 0;
        for (const Record& row : lines.startingWith(DocumentNumber(number)))
            products += row[skpzhb::hlav] && row[skpzhb::skstr] && row[skpzhb::lokace] == "S1";
        EXPECT_EQ(products, 1) << number;
    }
}

// A plant's orders fall due over its month, as the sample dates them; they are all entered on the period's
// first day, and the order finished last year, which gives no due date, falls due on it too.
TEST_F(CardPlant, ItsOrdersFallDueOverTheMonth) {
    const std::vector<std::pair<const char*, Date>> dueDates{
        {"VY0100000001", {2026, 1, 23}}, {"VY0100000002", {2026, 1, 27}}, {"VY0100000003", {2026, 1, 28}},
        {"VY0100000004", {2026, 1, 30}}, {"VY0100000005", {2026, 1, 1}},  {"VY0100000006", {2026, 2, 13}},
        {"VY0100000007", {2026, 1, 15}}, {"VY0200000001", {2026, 1, 29}}, {"VY0200000002", {2026, 1, 30}},
        {"VY0200000003", {2026, 1, 26}}, {"VY0500000001", {2026, 1, 16}}, {"VY0500000002", {2026, 1, 16}},
    };
    Cursor headers = openHeaders(unit("VY"));
    for (const auto& [order, due] : dueDates) {
        ASSERT_TRUE(headers.seek(DocumentNumber(order))) << order;
        EXPECT_EQ(headers[sypohb::spldat], due) << order;
        EXPECT_EQ(headers[sypohb::vystdat], Date(2026, 1, 1)) << order;
    }
}

TEST_F(CardPlant, NamesTheStateActionsOfItsOperations) {
    QStringList actions;
    for (const Record& state : unit("VY").open(vystav::table, "poradi").all()) {
        if (!QString(state[vystav::vykonej]).trimmed().isEmpty())
            actions << QString(state[vystav::stav]).trimmed() + " " +
                           QString(state[vystav::vykonej]).trimmed();
    }
    EXPECT_THAT(actions,
                testing::IsSupersetOf({"TISK STKORVATISK", "BODOVANI STKORVAMAGP", "VYSEK STKORVAOVER",
                                       "DOVYDEJ STKORVADATA3", "DAVKA STKORVADATA1",
                                       "DATIFIKACE STKORVADATA2", "EXPEDICE STKORVAEXPED"}));
    Cursor types = unit("SK").open(vyprty::table, "korvaoptyp");
    ASSERT_TRUE(types.seek(QString("AA-RUCKONT")));
    EXPECT_TRUE(types[vyprty::jevyber]) << "offered to the general operation window";
}

// The further units come with the states of the first unit of their module, so that their orders move from
// state to state as those of VY01 do, but for the screen-printed sheets of VY05, whose print is the screen
// shop's; the personalisation unit has orders with records to check.
TEST_F(CardPlant, GivesItsFurtherUnitsTheirStatesAndPersonalisationSomethingToCheck) {
    const auto states = [&](const QString& module, const QString& number) {
        const Unit of{session().firm(), module, number};
        QStringList codes;
        if (hasStates(of)) {
            for (const Record& state : of.firm().open(stateTableName(of), "PORADI").all())
                codes << (QString(state[vystav::stav]).trimmed() + " " + state[vystav::vykonej]).trimmed();
        }
        return codes;
    };
    const QStringList production = states("VY", "01"), received = states("OP", "01");
    EXPECT_THAT(production, Contains("TISK STKORVATISK"));
    EXPECT_FALSE(received.isEmpty());
    for (const char* number : {"02", "04"})
        EXPECT_EQ(states("VY", number), production) << "VY" << number;
    EXPECT_EQ(states("OP", "04"), received);
    // The template's entry, stop, receipt and hand-over, with the sample's planning and screen print between.
    EXPECT_EQ(states("VY", "05"),
              (QStringList{"STOP", "ZADANY", "MATERIAL STKORVAMAT", "VYDEJ STVYDEJKOMP", "VYROBA",
                           "TISK STKORVASITO", "HOTOVO STPRIJEMVYR", "PREDANO"}));

    // The personalisation unit's orders and what their personalisation has recorded.
    Cursor headers = openHeaders(unit("VY"));
    ASSERT_TRUE(headers.seek(DocumentNumber("VY0200000001")));
    EXPECT_EQ(QString(headers[sypohb::stav]).trimmed(), "ZADANY");
    QStringList recorded;
    for (const Record& row :
         unit("VY").open(vypreb::table, "doklad").startingWith(DocumentNumber("VY0200000001")))
        recorded << QString(row[vypreb::stav]).trimmed() + " " + row[vypreb::mnoz].toString(0);
    EXPECT_EQ(recorded, (QStringList{"DA-DOBA 420", "DA-MP 3580", "DA-TPCMYK1 3600"}));
}

// 221,315 Kč of opening stock at the purchase prices, of which the cards are own products: of jobs in the
// card stock 1,500 × 5 + 120 × 6 = 8,220, kept in the main store for later orders 150 × 6 + 40 × 3 + 500 × 2
// + 1,000 × 1.50 = 3,520 and the customer's own 300 × 5 = 1,500. Of the material, the screen shop's 300
// sheets of front plastic at 18.50 are 5,550 of it. The planned lines move nothing; the month's overheads of
// 42,000 are posted against the supplier, debit and credit alike.
TEST_F(CardPlant, StartsWithSoundBooks) {
    Bookkeeper books{session().firm()};
    EXPECT_EQ(books.balance("112"), 208075_d) << "with the 1,800 chips of the main store at 9.60, 17,280";
    EXPECT_EQ(books.balance("123"), 13240_d);
    EXPECT_EQ(books.balance("701"), -221315_d);
    EXPECT_EQ(books.balance("321"), -42000_d);
    EXPECT_THAT(checkBooks(session().firm()), IsEmpty());
}

} // namespace
} // namespace tavelorn
