// The stock-taking write-off into consumption at its edges: a count without differences, the book quantity of
// cancelled and later movements, counts below zero, the centres of the locations, items missing from the item
// list, and the code mode's list of the whole location.

#include "cards/tools/consumption_write_off.h"
#include "cards/tools/write_off.h"
#include "core/context/session.h"
#include "counted_location.h"
#include "handles/skcisl.h"
#include "handles/skstlo.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "handles/sypohb.h"
#include "handles/sypris.h"
#include "platform/files/files.h"
#include "platform/values/text.h"
#include "support/box_widths.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace tavelorn {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

class ConsumptionWriteOffEdges : public CountedLocation {
protected:
    void clear(const QString& field) { user.tabTo(field).press("CTRL+A", "DEL", "TAB"); }

    /// Types the book quantity of every listed row as counted, so that only what `count` types later differs.
    void countAsBooked() {
        const QStringList states = user.column("bcmy", "Stav");
        for (int row = 0; row < states.size(); ++row)
            user.clickCell("bcmy", row, "Skutečnost")
                .press("CTRL+A")
                .type(QString(states[row]).remove(u' '))
                .press("ENTER");
    }

    /// A document's lines as "code description quantity receipt? unit price total stock value".
    QStringList lines(const DocumentNumber& document) const {
        QStringList rows;
        for (const Record& line : books->lines(document))
            rows << QStringList{QString(line[skuchb::kod]).trimmed(),
                                QString(line[skuchb::popis]).trimmed(),
                                line[skuchb::mnoz].toString(3),
                                line[skuchb::skstr] ? "příjem" : "výdej",
                                line[skuchb::djcena].toString(2),
                                line[skuchb::cena].toString(2),
                                line[skuchb::skcena].toString(2)}
                        .join(' ');
        return rows;
    }
};

// Worked by hand: at ST INV-A stands at 10 in the books and is counted 10, INV-B at 5 is counted 7, a surplus
// that without INVPRIJ makes no line. Nothing differs, so no document is stored; the count lines, the audit
// line and both stamps are written all the same, and the window closes. INV-C, counted 2 as booked, has
// lost its stock state meanwhile: its count line is written and nothing is stamped for it.
TEST_F(ConsumptionWriteOffEdges, ACountWithoutDifferencesStoresNoDocumentButLogsAndStampsTheCount) {
    stockUp("ST", {{"INV-A", 10}, {"INV-B", 5}, {"INV-C", 2}});
    open();
    countOn("19.01.2026");
    user.type("lokace", "ST").press("TAB");
    count({{"INV-A", "10"}, {"INV-B", "7"}, {"INV-C", "2"}});
    Cursor states = books->unit("SK").open(skstlo::table, "kod");
    ASSERT_TRUE(states.seek(QString("ST"), QString("INV-C")));
    states.remove();
    user.click("Provést");

    EXPECT_THAT(writeOffs(), IsEmpty());
    EXPECT_EQ(fileText(countFile()), "\r\nINV-A          |10,000|10,000"
                                     "\r\nINV-B          |5,000|7,000"
                                     "\r\nINV-C          |2,000|2,000");
    EXPECT_FALSE(states.seek(QString("ST"), QString("INV-C"))) << "no stock state is made for a stamp";
    EXPECT_EQ(fileText(writeOffAuditFile()),
              "\r\n" + padded(session().gaktjmeno, 15) + " 20.01.2026 ODPIS SKLAD 19.01.2026 ST");
    for (const char* code : {"INV-A", "INV-B"}) {
        const Record state = books->state(code, "ST");
        EXPECT_EQ(DateTime(state[skstlo::datzada]).date(), Date(2026, 1, 19)) << code;
        EXPECT_EQ(QString(state[skstlo::zadaval]).trimmed(), session().gaktjmeno.trimmed()) << code;
    }
    EXPECT_EQ(books->stock("INV-A", "ST"), 10_d);
    EXPECT_EQ(books->stock("INV-B", "ST"), 5_d);
    EXPECT_THAT(user.windows(), Not(Contains("Inventurní odpis do spotřeby (ID)")));
    EXPECT_EQ(session().gdatum, today);
}

// Worked by hand: INV-A came 10 on the 5th, 4 on the 12th (that movement cancelled since) and 2 on the 15th.
// Listed for the 13th it stands at 10: the cancelled receipt and the one after the day do not count. INV-Z
// came 3 and went out 3, so at 0 the location mode does not list it. The day is then changed to the 20th
// without leaving the location: the list keeps 10, and the booking date is the 20th (day above 15). Counted 8
// of INV-A: 2 go out; INV-B, 5 in the books, counted -3: 8 go out, more than the books hold.
TEST_F(ConsumptionWriteOffEdges,
       TheBookQuantityIsThatOfTheListedDayWithoutCancelledRowsAndACountBelowZeroIsTaken) {
    stockUp("ST", {{"INV-A", 10}, {"INV-B", 5}, {"INV-Z", 3}});
    books->on(Date(2026, 1, 6)).write("ID", {{"INV-Z", 3, 40, "ST"}}, {.partner = "KORVADINE"});
    books->on(Date(2026, 1, 12)).write("FP", {{"INV-A", 4, 40, "ST"}}, {.partner = "PLASTIKON"});
    books->on(Date(2026, 1, 15)).write("FP", {{"INV-A", 2, 40, "ST"}}, {.partner = "PLASTIKON"});
    books->on(today);
    Cursor moves = books->unit("SK").open(skzbhb::table);
    ASSERT_TRUE(moves.locate([](const Record& row) {
        return QString(row[skzbhb::kod]).trimmed() == "INV-A" && row[skzbhb::datusk] == Date(2026, 1, 12);
    }));
    moves.update({{skzbhb::zruseno, true}});

    open();
    countOn("13.01.2026");
    user.type("lokace", "ST").press("TAB");
    EXPECT_THAT(user.column("bcmy", "Kód"), ElementsAre("INV-A", "INV-B"));
    EXPECT_THAT(user.column("bcmy", "Stav"), ElementsAre("10,000", "5,000"));
    EXPECT_THAT(user.column("bcmy", "Popis"), ElementsAre("Materiál INV-A", "Materiál INV-B"));
    countOn("20.01.2026");
    user.press("TAB");
    EXPECT_THAT(user.column("bcmy", "Stav"), ElementsAre("10,000", "5,000")) << "the list keeps its day";
    count({{"INV-A", "8"}, {"INV-B", "-3"}});
    user.click("Provést");

    const std::vector<DocumentNumber> documents = writeOffs();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_THAT(lines(documents[0]), ElementsAre("INV-A Materiál INV-A 2.000 výdej 1.00 2.00 0.00",
                                                 "INV-B Materiál INV-B 8.000 výdej 1.00 8.00 0.00"));
    EXPECT_EQ(books->header(documents[0])[sypohb::vystdat], Date(2026, 1, 20));
    EXPECT_EQ(fileText(countFile()), "\r\nINV-A          |10,000|8,000"
                                     "\r\nINV-B          |5,000|-3,000");
}

// Worked by hand: with the rights left empty, BA and SD are booked at centre 03 and project 0000000004, and
// any other location (SL here) at 02 and 0000000003; the document is described by its location. What the
// sample keeps at these locations is counted as it stands in the books.
TEST_F(ConsumptionWriteOffEdges, TheLocationsOfTheSecondCentreTakeItsCentreAndProject) {
    const struct {
        const char* location;
        const char* centre;
        const char* project;
    } cases[] = {{"BA", "03", "0000000004"}, {"SD", "03", "0000000004"}, {"SL", "02", "0000000003"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.location);
        const QString code = QString("INV-") + each.location;
        stockUp(each.location, {{code, 10}});
        const std::size_t before = writeOffs().size();
        open();
        user.type("lokace", each.location).press("TAB");
        countAsBooked();
        count({{code, "9"}});
        user.click("Provést");
        const std::vector<DocumentNumber> documents = writeOffs();
        ASSERT_EQ(documents.size(), before + 1);
        const Record header = books->header(documents.back());
        EXPECT_EQ(QStringList({header[sypohb::stredisko], header[sypohb::projekt], header[sypohb::zlokace],
                               header[sypohb::popis]}),
                  QStringList({each.centre, each.project, each.location,
                               QString("Inventura lokace ") + each.location}));
        EXPECT_THAT(lines(documents.back()),
                    ElementsAre(code + " Materiál " + code + " 1.000 výdej 1.00 1.00 0.00"));
    }
}

// Worked by hand: INV-X is at ST, 10 in the books, and then gone from the item list: it is listed under its
// code.
TEST_F(ConsumptionWriteOffEdges, AnItemMissingFromTheItemListIsListedUnderItsCode) {
    stockUp("ST", {{"INV-X", 10}, {"INV-Y", 4}});
    Cursor items = books->unit("SK").open(skcisl::table, "kod");
    ASSERT_TRUE(items.seek(QString("INV-X")));
    items.remove();
    open();
    user.type("lokace", "ST").press("TAB");
    EXPECT_THAT(user.column("bcmy", "Kód"), ElementsAre("INV-X", "INV-Y"));
    EXPECT_THAT(user.column("bcmy", "Popis"), ElementsAre("INV-X", "Materiál INV-Y"));
    EXPECT_THAT(user.column("bcmy", "Stav"), ElementsAre("10,000", "4,000"));
    user.click("Skončit");
}

// Worked by hand: with INVKOD the fields "Kód" and "Doklad" take capitals, "Doklad" at most 12 of them, and
// the location two. An empty location lists nothing in the code or the order mode. With an empty code at ST
// the list holds the location's items whatever their quantity (INV-A 10, INV-Z 0) and every other item of
// the item list at 0 (INV-D, and the sample's own items), all in the order of their codes. "Skončit" then
// closes the window without writing anything. Of a row, only the count takes what is typed.
TEST_F(ConsumptionWriteOffEdges, TheCodeModeListsTheWholeLocationAndTheItemListButNothingWithoutALocation) {
    set("SK", "INVKOD", true);
    stockUp("ST", {{"INV-A", 10}, {"INV-Z", 3}});
    books->addItem("INV-D", {{skcisl::popis, "Materiál INV-D"}});
    books->on(Date(2026, 1, 6)).write("ID", {{"INV-Z", 3, 40, "ST"}}, {.partner = "KORVADINE"});
    books->on(today);
    open();
    for (const char* label :
         {"Skladová lokace", "Inventurní odpis ke dni", "Kód", "Doklad", "Provést", "Skončit"})
        user.sees(label);
    EXPECT_EQ(user.headers("bcmy"), QStringList({"Kód", "Popis", "Stav", "Skutečnost"}));
    expectBoxesTakeTheirWidths(user,
                               {{"lokace", 2, "st", "ST"}, {"doklad", 12, "id0100000001", "ID0100000001"}});
    clear("doklad");
    user.retype("kod", "inv-").press("TAB");
    EXPECT_EQ(user.text("kod"), "INV-");
    clear("lokace");
    EXPECT_THAT(user.column("bcmy", "Kód"), IsEmpty()) << "the code mode without a location";
    user.retype("doklad", "OP").press("TAB");
    EXPECT_THAT(user.column("bcmy", "Kód"), IsEmpty()) << "the order mode without a location";

    clear("doklad");
    clear("kod");
    user.retype("lokace", "ST").press("TAB");
    const QStringList codes = user.column("bcmy", "Kód");
    const QStringList states = user.column("bcmy", "Stav");
    const auto stateOf = [&](const QString& code) {
        const qsizetype row = codes.indexOf(code);
        return row < 0 ? QString("not listed") : states[row];
    };
    EXPECT_EQ(stateOf("INV-A"), "10,000");
    EXPECT_EQ(stateOf("INV-Z"), "0,000");
    EXPECT_EQ(stateOf("INV-D"), "0,000");
    EXPECT_EQ(stateOf("KARTA-BILA"), "0,000");
    EXPECT_TRUE(std::ranges::is_sorted(codes)) << codes.join(", ").toStdString();
    EXPECT_EQ(codes.count("INV-A"), 1);
    const int a = int(codes.indexOf("INV-A"));
    for (const char* column : {"Kód", "Popis", "Stav"})
        user.clickCell("bcmy", a, column).type("9").press("ENTER");
    EXPECT_EQ(user.rows("bcmy")[a], QStringList({"INV-A", "Materiál INV-A", "10,000", "0,000"}))
        << "only the count is typed into";
    user.pressAccessKey("Skončit");
    EXPECT_THAT(user.windows(), Not(Contains("Inventurní odpis do spotřeby (ID)")));
    EXPECT_EQ(fileText(writeOffAuditFile()), "") << "closing writes nothing";
    EXPECT_EQ(fileText(countFile()), "");
}

// Worked by hand: with INVKOD the order mode lists the order's stock items whatever their book quantity at
// CI: INV-E 3, INV-N none, 0; its work line is no stock item and is not listed.
TEST_F(ConsumptionWriteOffEdges, TheOrderModeListsTheOrdersStockItemsAtAnyQuantity) {
    set("SK", "INVKOD", true);
    stockUp("CI", {{"INV-E", 3}});
    books->addItem("INV-N", {{skcisl::popis, "Materiál INV-N"}});
    books->addWork("PRACE-X");
    const DocumentNumber order =
        books->write("OP", {{"INV-N", 1, 10, "CI"}, {"PRACE-X", 1, 10, "CI"}, {"INV-E", 2, 10, "CI"}},
                     {.partner = "SPORHRADEC"});
    open();
    user.type("lokace", "CI").type("doklad", order.text()).press("TAB");
    EXPECT_THAT(user.column("bcmy", "Kód"), ElementsAre("INV-E", "INV-N"));
    EXPECT_THAT(user.column("bcmy", "Stav"), ElementsAre("3,000", "0,000"));
    user.click("Skončit");
}

// Worked by hand: under UDRZDATUM the making of the document sets the working date to today, the 20th, so a
// count of the 18th is dated today in its header and its line; afterwards the working date is the user's.
TEST_F(ConsumptionWriteOffEdges, UnderTheRightToKeepTodayTheDocumentIsDatedToday) {
    set("SY", "UDRZDATUM", true);
    stockUp("ST", {{"INV-A", 10}});
    open();
    countOn("18.01.2026");
    user.type("lokace", "ST").press("TAB");
    count({{"INV-A", "7"}});
    user.click("Provést");
    const std::vector<DocumentNumber> documents = writeOffs();
    ASSERT_EQ(documents.size(), 1u);
    const Record header = books->header(documents[0]);
    EXPECT_EQ(header[sypohb::vystdat], today);
    EXPECT_EQ(header[sypohb::phdat], today);
    const std::vector<Record> written = books->lines(documents[0]);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0][skuchb::datusk], today);
    EXPECT_EQ(written[0][skuchb::datum], today);
    EXPECT_EQ(session().gdatum, today);
}

// Worked by hand: the list behind the tab is trimmed as a whole, not entry by entry: " 06S" begins with a
// blank and so no code begins with it, while "INV-A" stands as written.
TEST_F(ConsumptionWriteOffEdges, TheLocationsListIsTrimmedAsAWholeNotEntryByEntry) {
    stockUp("ST", {{"INV-A", 10}, {"06S-STX", 1}});
    appendText(countFile(), "\r\nST\t INV-A, 06S \r\n");
    open();
    user.type("lokace", "ST").press("TAB");
    EXPECT_THAT(user.column("bcmy", "Kód"), ElementsAre("INV-A"));
}

} // namespace
} // namespace tavelorn
