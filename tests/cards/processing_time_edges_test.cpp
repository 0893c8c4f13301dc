// The processing time window at the card plant's order K2026-001, made for a received order of 500 cards in
// project P1: the refused and warned values, the fields of the lines it writes, a plant without overhead work
// items, a project's time that falls again, an order linked to another production order, and a window opened
// for its order.

#include "handles/price_list_fields.h"
#include "handles/skctab.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "handles/vkcisl.h"
#include "handles/vkcsci.h"
#include "handles/vypreb.h"
#include "platform/formula/registry.h"
#include "processing_time_plant.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

struct ProcessingTimeEdges : ProcessingTimePlant {
    void enter(const QString& customer) {
        user.type("vcislo", "K2026-001").press("TAB");
        user.type("rezie0", customer).press("TAB");
        if (customer.startsWith('-'))
            user.sees("Zadáváte množství < 0.").click("OK");
        user.pick("smena", "R").click("Uložit");
    }
    /// What a work line carries besides its figures.
    static QString particulars(const Record& line) {
        return QStringList{QString(line[skpzhb::kod]).trimmed(),
                           QString(line[skpzhb::popis]).trimmed(),
                           QString(line[skpzhb::mjedn]).trimmed(),
                           QString(line[skpzhb::lokace]).trimmed() + ">" +
                               QString(line[skpzhb::cillok]).trimmed(),
                           czech::date(line[skpzhb::datum]),
                           czech::date(line[skpzhb::datusk]),
                           "povoleno " + (line[skpzhb::mnpovo] + line[skpzhb::dodano]).toString(3),
                           QString(line[skpzhb::prkod]).trimmed(),
                           QString(line[skpzhb::stredisko]).trimmed(),
                           QString(line[skpzhb::projekt]).trimmed(),
                           line[skpzhb::skstr] ? "příjem" : "výdej"}
            .join(' ');
    }
    QStringList workParticulars(const DocumentNumber& of) const {
        QStringList rows;
        for (const Record& line : books.lines(of))
            if (line[skpzhb::typ] == u"VK")
                rows << particulars(line);
        return rows;
    }
};

TEST_F(ProcessingTimeEdges, ANegativeValueInAnyFieldIsRefusedWithoutTheRightAndWarnedWithIt) {
    openFromMenu();
    user.type("vcislo", "K2026-001").press("TAB");
    for (const char* field : {"dtp0", "obch0", "kor0"}) {
        user.type(field, "-1").press("TAB").sees("Množství musí být > 0.").click("OK");
        EXPECT_EQ(user.focus(), field);
        user.type(field, "0").press("TAB");
    }
    user.click("Zavřít");
    firm.set("OPRVYRMN", true, {"VY"});
    openFromMenu();
    user.type("vcislo", "K2026-001").press("TAB");
    for (const char* field : {"dtp0", "obch0", "kor0"}) {
        user.type(field, "-1").press("TAB").sees("Zadáváte množství < 0.").click("OK");
        EXPECT_NE(user.focus(), field);
    }
}

TEST_F(ProcessingTimeEdges, EveryMeasureTakesFourPlacesBeforeTheCommaAndThreeAfter) {
    openFromMenu();
    user.type("vcislo", "K2026-001").press("TAB");
    for (const char* box : {"rezie0", "dtp0", "obch0", "kor0"}) {
        SCOPED_TRACE(box);
        user.retype(box, "12345").press("TAB");
        EXPECT_EQ(user.notice(), "Číslo se do pole nevejde.");
        EXPECT_EQ(user.focus(), box) << "one digit over is refused";
        user.press("CTRL+A").type("9999,999").press("TAB");
        EXPECT_EQ(user.text(box), "9999,999");
    }
}

TEST_F(ProcessingTimeEdges, TheLinesCarryTheirWorkItemsTheWindowsPlaceAndTheHeadersOfTheirDocuments) {
    setHeader(order, {{sypohb::stredisko, "02"}, {sypohb::prkod, "ODBERATEL"}});
    setHeader(received, {{sypohb::stredisko, "10"}, {sypohb::projekt, "PR"}, {sypohb::prkod, "ZAKAZNIK"}});
    openFromMenu();
    // 131 minutes: 2.183 hours of overhead at 200 and 100 an hour; three hours billable, one included in
    // the 500 cards received, two charged at 500.
    enter("131");
    EXPECT_THAT(work(order), ElementsAre("3-11 2.183 200.00 436.67", "3-01 2.183 100.00 218.33"));
    EXPECT_THAT(workParticulars(order),
                ElementsAre("3-11 3-11 ks DT>DT 02.03.2026 02.03.2026 povoleno 2.183 ODBERATEL 02 P1 výdej",
                            "3-01 3-01 ks DT>DT 02.03.2026 02.03.2026 povoleno 2.183 ODBERATEL 02 P1 výdej"));
    EXPECT_THAT(work(received), ElementsAre("1-016 2.000 500.00 1000.00"));
    EXPECT_THAT(
        workParticulars(received),
        ElementsAre("1-016 1-016 ks DT>DT 02.03.2026 02.03.2026 povoleno 2.000 ZAKAZNIK 10 PR výdej"));
    for (const Record& line : books.lines(received)) {
        if (line[skpzhb::typ] == u"VK") {
            EXPECT_EQ(QString(line[skpzhb::dphkod]).trimmed(), "T21") << "the work item's VAT of sales";
        }
    }
}

TEST_F(ProcessingTimeEdges, WithoutOverheadWorkItemsTheRecordsAndTheChargeAreStillWritten) {
    Cursor workItems = books.unit("SK").open(vkcisl::table);
    for (const char* code : {"3-11", "3-01"}) {
        ASSERT_TRUE(workItems.locate(
            [&](const Record& item) { return QString(item[vkcisl::kod]).trimmed() == code; }));
        workItems.remove();
    }
    const QStringList planned = items(order);
    openFromMenu();
    enter("131");
    EXPECT_EQ(items(order), planned) << "no overhead";
    EXPECT_THAT(records(order), ElementsAre("DTP-DOBA 131 _SPRAVCE _SPRAVCE 02.03.2026 R"));
    EXPECT_THAT(work(received), ElementsAre("1-016 2.000 500.00 1000.00"));
}

TEST_F(ProcessingTimeEdges, AChargeFollowsTheProjectsTimeDownButIsKeptWhenNothingIsLeftToCharge) {
    firm.set("OPRVYRMN", true, {"VY"});
    openFromMenu();
    enter("191"); // 4 hours, one included
    EXPECT_THAT(work(received), ElementsAre("1-016 3.000 500.00 1500.00"));
    enter("-60"); // 131 minutes, 3 hours
    EXPECT_THAT(work(received), ElementsAre("1-016 2.000 500.00 1000.00"))
        << "the lower hours replace the line's";
    enter("-70"); // 61 minutes, 1 hour, all of it included
    EXPECT_THAT(work(received), ElementsAre("1-016 2.000 500.00 1000.00")) << "left as it was";
}

TEST_F(ProcessingTimeEdges, AnOrderLinkedToAnotherProductionOrderIncludesTwoHours) {
    books.add(second, {{"KARTA", 5, 0, "S1"}}); // as a received order, three card lines' worth
    setHeader(order, {{sypohb::doklno, second.itemKey(1)}});
    const QStringList planned = work(second);
    openFromMenu();
    enter("241"); // 4 hours
    QStringList expected = planned;
    expected << "1-016 2.000 500.00 1000.00";
    EXPECT_EQ(work(second), expected);
    EXPECT_THAT(work(received), ElementsAre());
}

TEST_F(ProcessingTimeEdges, ALinkedDocumentThatIsNotThereIsChargedNothing) {
    setHeader(order, {{sypohb::doklno, "OP0100009999"}});
    const QStringList planned = items(order);
    openFromMenu();
    enter("181"); // 3 hours, 2 included as no line of the document is found
    EXPECT_THAT(records(order), ElementsAre("DTP-DOBA 181 _SPRAVCE _SPRAVCE 02.03.2026 R"));
    EXPECT_EQ(items(order).size(), planned.size() + 2) << "the overhead is written all the same";
    EXPECT_THAT(work(received), ElementsAre());
    EXPECT_EQ(user.text("doklad"), "") << "the save went through";
}

// A window opened for its order shows what the order has so far, as a choice of its S/N does: sums of 0
// beside the order's recorded time would be wrong.
TEST_F(ProcessingTimeEdges, AWindowOpenedForItsOrderShowsItsSumsAndEachTickedProofIsRecordedAgain) {
    const Unit unit = books.unitOf(order);
    for (const auto& [code, quantity] : {std::pair{"DTP-DOBA", 30}, {"DTP-OKOR", 1}})
        unit.open(vypreb::table)
            .insert({{vypreb::doklad, order},
                     {vypreb::stav, code},
                     {vypreb::mnoz, Decimal(quantity)},
                     {vypreb::smena, "N"},
                     {vypreb::datzada, Date(2026, 2, 27)}});
    Value result;
    user.start([&] {
        result = registry().call("GENKORVAOBJEKT", {"wdoba", "stkorvadoba", order.text(), ""});
    });
    EXPECT_EQ(user.text("doklad"), order.text());
    EXPECT_EQ(user.text("rezie1"), "30,000");
    EXPECT_TRUE(user.isChecked("okor"));
    user.type("rezie0", "10").pick("smena", "R").click("Uložit");
    EXPECT_EQ(result, Value(true));
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Zadání doby zpracování")));

    openFromMenu();
    user.type("vcislo", "K2026-001").press("TAB");
    EXPECT_EQ(user.text("rezie1"), "40,000");
    EXPECT_TRUE(user.isChecked("okor"));
    user.click("okor").type("rezie0", "5").pick("smena", "R").click("Uložit");
    QStringList codes;
    for (const QString& row : records(order))
        codes << row.section(' ', 0, 1);
    EXPECT_THAT(codes, ElementsAre("DTP-DOBA 30", "DTP-OKOR 1", "DTP-DOBA 10", "DTP-OKOR 1", "DTP-DOBA 5"))
        << "the box ticked by the loading is saved again, unticked it is not";
}

// The overhead work item 3-11 has the price category DTP: 200 an hour from the first minute, 250 from 120
// minutes, 300 from 200. The tier is that of the customer's minutes alone: 131 customer and 100 DTP minutes
// (231 in all, 3.85 hours) are priced at 250, 231 x 250 / 60 = 962.50; 3-01, of no category, at its 100,
// 385.00. The charge of 1-016 is as ever: 3 hours, one included.
TEST_F(ProcessingTimeEdges, AnOverheadOfAPriceCategoryIsPricedByTheCustomersMinutes) {
    Cursor workItems = books.unit("SK").open(vkcisl::table);
    ASSERT_TRUE(
        workItems.locate([](const Record& item) { return QString(item[vkcisl::kod]).trimmed() == "3-11"; }));
    workItems.update({{vkcisl::ckat, "DTP"}});
    for (const auto& [from, surcharge] : {std::pair{1, 0}, {120, 50}, {200, 100}})
        books.unit("SK")
            .open(skctab::table)
            .insert({{skctab::ckat, "DTP"},
                     {skctab::mnoz, Decimal(from)},
                     {skctab::prircena, Decimal(surcharge)},
                     {skctab::zaokr, Decimal(2)}});
    openFromMenu();
    user.type("vcislo", "K2026-001").press("TAB");
    user.type("rezie0", "131").press("TAB");
    user.type("dtp0", "100").press("TAB");
    user.pick("smena", "R").click("Uložit");
    EXPECT_THAT(work(order), ElementsAre("3-11 3.850 250.00 962.50", "3-01 3.850 100.00 385.00"));
    EXPECT_THAT(work(received), ElementsAre("1-016 2.000 500.00 1000.00"));
}

} // namespace
} // namespace tavelorn
