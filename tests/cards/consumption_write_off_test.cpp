// The stock-taking write-off into consumption as the storekeeper uses it from Sklad, Výroba karet, Nástroje
// skladu: a location counted on a day, and what differs from the books written off by an internal document
// of the tool's own.

#include "cards/tools/consumption_count.h"
#include "cards/tools/consumption_write_off.h"
#include "cards/tools/write_off.h"
#include "core/context/session.h"
#include "documents/framework/document_windows.h"
#include "documents/framework/edited_document.h"
#include "handles/skcisl.h"
#include "handles/skschb.h"
#include "handles/skstlo.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/sypris.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "counted_location.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class ConsumptionWriteOffTest : public CountedLocation {
protected:
    /// A document's lines as "code quantity receipt? unit price total stock value date".
    QStringList lines(const DocumentNumber& document) const {
        QStringList rows;
        for (const Record& line : books->lines(document))
            rows << QStringList{QString(line[skuchb::kod]).trimmed(), line[skuchb::mnoz].toString(3),
                                line[skuchb::skstr] ? "příjem" : "výdej", line[skuchb::djcena].toString(2),
                                line[skuchb::cena].toString(2), line[skuchb::skcena].toString(2),
                                czech::date(line[skuchb::datusk])}
                        .join(' ');
        return rows;
    }

    const DocumentNumber a{"VY0100000001"};
};

TEST_F(ConsumptionWriteOffTest, ALocationCountWritesItsShortfallsOffByAnInternalDocumentOfItsOwn) {
    // At ST on 18 January: INV-A 10 in the books, 7 counted; INV-B 5 and 5; INV-C 4, counted 6, a surplus
    // that without INVPRIJ books nothing; the ink 04S-STX is not of this count; INV-A's receipt of the 19th
    // is not in its books of the 18th.
    stockUp("ST", {{"INV-A", 10}, {"INV-B", 5}, {"INV-C", 4}, {"04S-STX", 3}});
    books->on(Date(2026, 1, 19)).write("FP", {{"INV-A", 100, 40, "ST"}}, {.partner = "PLASTIKON"});
    books->on(today);
    const std::shared_ptr<Window> mine = openNewDocument("ID", "01");
    ASSERT_TRUE(mine);
    EditedDocument& draft = dynamic_cast<DocumentHolder&>(*mine).document();
    Record typed = draft.items().newRecord();
    typed.set({{skuchb::cislouc, draft.nextItemKey()}, {skuchb::typ, "SK"}, {skuchb::kod, "INV-B"}});
    draft.addItem(typed);

    open();
    EXPECT_EQ(user.title(), "Inventurní odpis do spotřeby (ID)");
    EXPECT_EQ(user.text("dodata"), "20.01.2026");
    countOn("18.01.2026");
    user.type("lokace", "st").press("TAB");
    EXPECT_THAT(user.column("bcmy", "Kód"), ElementsAre("INV-A", "INV-B", "INV-C"));
    EXPECT_THAT(user.column("bcmy", "Stav"), ElementsAre("10,000", "5,000", "4,000"));
    count({{"INV-A", "7"}, {"INV-B", "5"}, {"INV-C", "6"}});
    user.picture(inRunFolder("inventurni_odpis.png")).click("Provést");

    const std::vector<DocumentNumber> documents = writeOffs();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_THAT(lines(documents[0]), ElementsAre("INV-A 3.000 výdej 1.00 3.00 0.00 18.01.2026"));
    const Record header = books->header(documents[0]);
    EXPECT_EQ(QStringList({header[sypohb::prkod], header[sypohb::stredisko], header[sypohb::projekt],
                           header[sypohb::ucetno], header[sypohb::zlokace], header[sypohb::popis]}),
              QStringList({"KORVADINE", "02", "0000000003", "501117", "ST", "Inventura lokace ST"}));
    EXPECT_EQ(czech::date(header[sypohb::vystdat]), "18.01.2026");
    EXPECT_EQ(books->stock("INV-A", "ST"), 107_d);
    EXPECT_EQ(session().gdatum, today) << "the working date is the user's again";
    EXPECT_TRUE(draft.isNew());
    EXPECT_EQ(draft.items().rowCount(), 1) << "the user's own document keeps its line and no other";
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Inventurní odpis do spotřeby (ID)")));

    EXPECT_EQ(fileText(countFile()), "\r\nINV-A          |10,000|7,000"
                                     "\r\nINV-B          |5,000|5,000"
                                     "\r\nINV-C          |4,000|6,000");
    EXPECT_THAT(fileText(writeOffAuditFile()).toStdString(), HasSubstr(" 20.01.2026 ODPIS SKLAD 18.01.2026 ST"));
    EXPECT_EQ(czech::date(DateTime(books->state("INV-B", "ST")[skstlo::datzada]).date()), "18.01.2026");
    EXPECT_EQ(QString(books->state("INV-B", "ST")[skstlo::zadaval]).trimmed(), session().gaktjmeno.trimmed());
}

TEST_F(ConsumptionWriteOffTest, CardsKeptUnderSerialNumbersGoOutUnderTheNumbersTheLocationHolds) {
    // The sample's store 01 keeps its overproduction under the order's number SPH-KREDIT: 150 cards of first
    // quality and 40 for repair, of which 140 and 38 are counted; its plain cards and the 1,800 chips of the
    // passes are all there.
    open();
    user.type("lokace", "01").press("TAB");
    count({{"206-001", "500"},
           {"CIP-BEZK", "1800"},
           {"KARTA-BILA", "1000000"},
           {"NADPRODUKCEI", "140"},
           {"NADPRODUKCEO", "38"}});
    user.click("Provést");

    const std::vector<DocumentNumber> documents = writeOffs();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_THAT(lines(documents[0]), ElementsAre("NADPRODUKCEI 10.000 výdej 1.00 10.00 0.00 20.01.2026",
                                                 "NADPRODUKCEO 2.000 výdej 1.00 2.00 0.00 20.01.2026"));
    QStringList serials;
    for (const Record& serial : books->unit("ID").open(skschb::table, "cislopz").startingWith(documents[0]))
        serials << QString(serial[skschb::kod]).trimmed() + " " + QString(serial[skschb::scislo]).trimmed() + " " +
                       serial[skschb::mnoz].toString(0);
    EXPECT_THAT(serials, ElementsAre("NADPRODUKCEI SPH-KREDIT 10", "NADPRODUKCEO SPH-KREDIT 2"));
    EXPECT_EQ(books->stock("NADPRODUKCEI"), 140_d);
    EXPECT_EQ(books->stock("NADPRODUKCEO"), 38_d);
}

TEST_F(ConsumptionWriteOffTest, CountedByOrderAndCodeEachItemIsWrittenOffOnceIntoOneDocumentOfTheDay) {
    // With INVKOD and INVPRIJ at CI on 19 January: a received order that has INV-E on two lines lists it
    // once, and its shortfall of 2 is written off once. Then the code INV- lists INV-D, which CI lacks, at
    // 0, and INV-F's surplus of 2 is received at its average price 40. Both go into one document dated by
    // the day, booked at CI's centre and project.
    set("SK", "INVKOD", true);
    set("ID", "INVPRIJ", true);
    stockUp("CI", {{"INV-E", 3}, {"INV-F", 3}});
    books->addItem("INV-D", {{skcisl::popis, "Materiál INV-D"}});
    const DocumentNumber order =
        books->write("OP", {{"INV-E", 1, 10, "CI"}, {"INV-E", 2, 10, "CI"}}, {.partner = "SPORHRADEC"});

    open();
    countOn("19.01.2026");
    user.type("lokace", "CI").type("doklad", order.text()).press("TAB");
    EXPECT_THAT(user.column("bcmy", "Kód"), ElementsAre("INV-E"));
    count({{"INV-E", "1"}});
    user.click("Provést");
    EXPECT_EQ(user.title(), "Inventurní odpis do spotřeby (ID)") << "counted by code, it stays for the next count";
    EXPECT_THAT(user.column("bcmy", "Kód"), IsEmpty()) << "booked counts are not offered again";

    user.tabTo("doklad").press("CTRL+A", "DEL").type("kod", "INV-").press("TAB");
    EXPECT_THAT(user.column("bcmy", "Kód"), ElementsAre("INV-D", "INV-E", "INV-F"));
    EXPECT_THAT(user.column("bcmy", "Stav"), ElementsAre("0,000", "1,000", "3,000"));
    count({{"INV-E", "1"}, {"INV-F", "5"}});
    user.picture(inRunFolder("inventurni_odpis_podle_kodu.png")).click("Provést");

    const std::vector<DocumentNumber> documents = writeOffs();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_THAT(lines(documents[0]), ElementsAre("INV-E 2.000 výdej 1.00 2.00 0.00 19.01.2026",
                                                 "INV-F 2.000 příjem 40.00 -80.00 80.00 19.01.2026"));
    const Record header = books->header(documents[0]);
    EXPECT_EQ(QStringList({header[sypohb::stredisko], header[sypohb::projekt]}), QStringList({"03", "0000000004"}));
    EXPECT_EQ(czech::date(header[sypohb::vystdat]), "19.01.2026");
    EXPECT_EQ(books->stock("INV-E", "CI"), 1_d);
    EXPECT_EQ(books->stock("INV-F", "CI"), 5_d);
    EXPECT_EQ(session().gdatum, today) << "the working date is the user's again";
}

TEST_F(ConsumptionWriteOffTest, ARefusedWriteOffIsToldAndLeavesNoSignOfACount) {
    stockUp("ST", {{"INV-A", 10}});
    set("ID", "PRIDVYPRKD", QString("NEZNAMY"));
    open();
    countOn("");
    user.press("TAB").click("Provést").sees("Není zadán datum odpisu.").click("OK");
    countOn("19.01.2026");
    user.press("TAB");
    user.click("Provést").sees("Není zadána lokace").click("OK");
    user.type("lokace", "ST").press("TAB");
    count({{"INV-A", "4"}});
    user.click("Provést").sees("Partner není v seznamu obchodních partnerů.").click("OK");

    EXPECT_EQ(user.title(), "Inventurní odpis do spotřeby (ID)") << "the count stays to be put right";
    EXPECT_THAT(user.column("bcmy", "Skutečnost"), ElementsAre("4,000"));
    EXPECT_THAT(writeOffs(), IsEmpty());
    EXPECT_EQ(fileText(writeOffAuditFile()), "");
    EXPECT_EQ(fileText(countFile()), "");
    EXPECT_NE(DateTime(books->state("INV-A", "ST")[skstlo::datzada]).date(), Date(2026, 1, 19))
        << "the stock state is not marked as counted";
    EXPECT_EQ(books->stock("INV-A", "ST"), 10_d);
}

TEST_F(ConsumptionWriteOffTest, AnInternalDocumentUnitThatIsNotThereIsToldBeforeAnythingIsWritten) {
    stockUp("ST", {{"INV-A", 10}});
    set("ID", "JEDNAKT", QString("09"));
    open();
    user.type("lokace", "ST").press("TAB");
    count({{"INV-A", "4"}});
    user.click("Provést").sees("Jednotka interních dokladů podle nastavení JEDNAKT modulu ID neexistuje.").click("OK");
    EXPECT_EQ(user.title(), "Inventurní odpis do spotřeby (ID)");
    EXPECT_EQ(fileText(writeOffAuditFile()), "");
    EXPECT_EQ(fileText(countFile()), "");
    EXPECT_EQ(books->stock("INV-A", "ST"), 10_d);
}

TEST(ConsumptionBookingDay, FallsOnTheDayOrOnAMonthsEnd) {
    const struct {
        Date day;
        bool byCode;
        Date booked;
    } cases[] = {
        {Date(2026, 12, 27), false, Date(2026, 12, 31)}, {Date(2026, 12, 26), false, Date(2026, 12, 26)},
        {Date(2026, 3, 16), false, Date(2026, 3, 16)},   {Date(2026, 3, 15), false, Date(2026, 2, 28)},
        {Date(2026, 1, 10), false, Date(2025, 12, 31)},  {Date(2026, 3, 10), true, Date(2026, 3, 10)},
        {Date(2026, 12, 28), true, Date(2026, 12, 28)},
    };
    for (const auto& each : cases)
        EXPECT_EQ(consumptionBookingDay(each.day, each.byCode), each.booked) << czech::date(each.day).toStdString();
}

TEST_F(ConsumptionWriteOffTest, ALocationCountsTheCodesOfItsOwnLineInTheCountFile) {
    // The count line of ST-FOLIE, which begins with the location's code, is no list of ST's.
    stockUp("ST", {{"INV-A", 10}, {"INV-B", 5}, {"ST-FOLIE", 2}, {"06S-STX", 1}});
    appendText(countFile(), "\r\nST-FOLIE       |2,000|1,000\r\nSL\tINV-B\r\nST  sklad\t INV-A,06S \r\n");
    const auto listed = [&](bool inksOnly) {
        QStringList codes;
        for (const CountedItem& item :
             countingList(books->unit("SK"), {.location = "ST", .day = today, .inksOnly = inksOnly}))
            codes << item.code;
        return codes;
    };
    EXPECT_THAT(listed(false), ElementsAre("06S-STX", "INV-A"));
    EXPECT_THAT(listed(true), ElementsAre("06S-STX"));
}

TEST_F(ConsumptionWriteOffTest, ACountEarlyInJanuaryIsBookedInTheFirmsOwnYear) {
    // The 10th would be booked on the last day of the month before, which is of a year the firm has no books
    // of.
    stockUp("ST", {{"INV-A", 10}});
    open();
    countOn("10.01.2026");
    user.type("lokace", "ST").press("TAB");
    count({{"INV-A", "7"}});
    user.click("Provést");
    const std::vector<DocumentNumber> documents = writeOffs();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_THAT(lines(documents[0]), ElementsAre("INV-A 3.000 výdej 1.00 3.00 0.00 01.01.2026"));
    EXPECT_EQ(czech::date(books->header(documents[0])[sypohb::vystdat]), "01.01.2026");
    EXPECT_THAT(fileText(writeOffAuditFile()).toStdString(), HasSubstr("ODPIS SKLAD 10.01.2026 ST"));
}

TEST_F(ConsumptionWriteOffTest, ACountEarlyInAMonthIsBookedIntoTheMonthBeforeAfterTheUnitsLaterDocuments) {
    // INV-A came on 5 January, 10 of it; on 3 February one went out by an internal document of the unit the
    // write-off uses. Counted on 10 February, 7 are there of the 9 in the books: the shortfall of 2 belongs to
    // the month before and is booked on its last day, while the document is issued on the day of the count,
    // after the unit's document of the 3rd, which a document issued on 31 January could not follow.
    stockUp("ST", {{"INV-A", 10}});
    books->on(Date(2026, 2, 3)).write("ID", {{"INV-A", 1, 40, "ST"}}, {.partner = "KORVADINE"});
    books->on(Date(2026, 2, 10));
    open();
    EXPECT_EQ(user.text("dodata"), "10.02.2026");
    user.type("lokace", "ST").press("TAB");
    EXPECT_THAT(user.column("bcmy", "Stav"), ElementsAre("9,000"));
    count({{"INV-A", "7"}});
    user.click("Provést");
    EXPECT_THAT(user.notices(), IsEmpty());
    const std::vector<DocumentNumber> documents = writeOffs();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_THAT(lines(documents[0]), ElementsAre("INV-A 2.000 výdej 1.00 2.00 0.00 31.01.2026"));
    const Record header = books->header(documents[0]);
    EXPECT_EQ(czech::date(header[sypohb::vystdat]), "10.02.2026");
    EXPECT_EQ(czech::date(header[sypohb::phdat]), "31.01.2026");
    EXPECT_EQ(books->stock("INV-A", "ST"), 7_d);
    EXPECT_EQ(session().gdatum, Date(2026, 2, 10)) << "the working date is the user's again";
}

TEST_F(ConsumptionWriteOffTest, TheInksRowCountsOnlyTheInks) {
    stockUp("ST", {{"INV-A", 10}, {"04S-STX", 3}, {"06S-STX", 1}});
    open("Inventurní odpis barev do spotřeby");
    user.type("lokace", "ST").press("TAB");
    EXPECT_THAT(user.column("bcmy", "Kód"), ElementsAre("04S-STX", "06S-STX"));
}

/// A right or setting of the write-off, given to the user in the firm's data or not, and what it changes of
/// a count at ST of INV-A, 10 in the books and 7 counted, and INV-C, 4 and 6.
struct WriteOffSwitch {
    const char* module;
    const char* right;
    Value given;
    /// What the user or the document shows after the count.
    QString without, with;
};

void PrintTo(const WriteOffSwitch& row, std::ostream* out) {
    *out << row.right;
}

const WriteOffSwitch writeOffSwitches[] = {
    {"SK", "INVKOD", true, "hidden", "shown"},
    {"ID", "INVPRIJ", true, "INV-A výdej", "INV-A výdej, INV-C příjem"},
    {"ID", "PRIDVYPRKD", QString("LETNA"), "KORVADINE", "LETNA"},
    {"ID", "PRIDVYSTRE", QString("01"), "02", "01"},
    {"ID", "PRIDVYPROJ", QString("0000000001"), "0000000003", "0000000001"},
    {"ID", "PRIDVYUCET", QString("501"), "501117", "501"},
};

class ConsumptionSwitches : public ConsumptionWriteOffTest,
                            public testing::WithParamInterface<std::tuple<WriteOffSwitch, bool>> {
protected:
    /// What the row looks at once the count is written off.
    QString looked(const WriteOffSwitch& row) {
        const QString right = row.right;
        if (right == "INVKOD")
            return user.isVisible("kod") ? "shown" : "hidden";
        user.type("lokace", "ST").press("TAB");
        count({{"INV-A", "7"}, {"INV-C", "6"}});
        user.click("Provést");
        const std::vector<DocumentNumber> documents = writeOffs();
        if (documents.size() != 1)
            return "documents: " + QString::number(documents.size());
        const Record header = books->header(documents[0]);
        if (right == "INVPRIJ") {
            QStringList kinds;
            for (const Record& line : books->lines(documents[0]))
                kinds << QString(line[skuchb::kod]).trimmed() + (line[skuchb::skstr] ? " příjem" : " výdej");
            return kinds.join(", ");
        }
        if (right == "PRIDVYPRKD")
            return QString(header[sypohb::prkod]).trimmed();
        if (right == "PRIDVYSTRE")
            return QString(header[sypohb::stredisko]).trimmed();
        if (right == "PRIDVYPROJ")
            return QString(header[sypohb::projekt]).trimmed();
        return QString(header[sypohb::ucetno]).trimmed();
    }
};

TEST_P(ConsumptionSwitches, MakeTheirDifference) {
    const auto& [row, given] = GetParam();
    if (given)
        set(row.module, row.right, row.given);
    stockUp("ST", {{"INV-A", 10}, {"INV-C", 4}});
    open();
    EXPECT_EQ(looked(row), given ? row.with : row.without);
}

INSTANTIATE_TEST_SUITE_P(Cards, ConsumptionSwitches,
                         testing::Combine(testing::ValuesIn(writeOffSwitches), testing::Bool()),
                         [](const auto& info) {
                             return QString(std::get<0>(info.param).right).toStdString() +
                                    (std::get<1>(info.param) ? "Set" : "Unset");
                         });

} // namespace
} // namespace tavelorn
