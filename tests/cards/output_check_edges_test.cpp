// The output check of the sample card plant's transport passes (VY0100000002, S/N DPJ-VYROBA(07.01.2026),
// product KPPRUK0000, whose first-quality cards are TPPRUK0000): the summary's levels, the receipts' fields,
// negative counts with and without the right, a save of nothing and the head item at the load.

#include "card_plant.h"
#include "cards/card_menu.h"
#include "handles/skcisl.h"
#include "handles/skschb.h"
#include "handles/sypohb.h"
#include "sample_plant.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class OutputCheckEdges : public SamplePlant {
protected:
    const DocumentNumber order{"VY0100000002"};
    const QString serial = "DPJ-VYROBA(07.01.2026)";

    OutputCheckEdges() {
        Cursor records = books->unitOf(order).open(vypreb::table);
        const std::pair<const char*, int> recorded[]{
            {"KK-1JAKOST", 1700}, {"KK01JAKOST", 30},  {"KK-ODPAD", 40},  {"KKH1JAKOST", 5}, {"KKHODPAD", 2},
            {"KAC1JAKOST", 3},    {"KA01JAKOST", 500}, {"CI-ODPADK", 10}, {"TD-DOBA", 60},   {"TD-DOBA", 30},
        };
        for (const auto& [code, quantity] : recorded)
            records.insert({{vypreb::doklad, order}, {vypreb::stav, code}, {vypreb::mnoz, quantity}});
        Cursor headers = openHeaders(books->unitOf(order));
        headers.seek(order);
        headers.update({{sypohb::kssest, 2000}});
    }

    void openCheck() {
        user.chooseByKeys(cardMenu({"Zakázky, plánování a expedice", "Výstupní kontrola"}));
        choose("DPJ-V");
    }
    void saveAs(const QString& shift) {
        user.tabTo("smena").press(shift);
        user.pressAccessKey("Uložit").sees("Chcete pokračovat?").click("OK");
    }
    Record head() const {
        for (const Record& line : books->lines(order))
            if (line[skpzhb::hlav])
                return line;
        ADD_FAILURE() << "no head item";
        return {};
    }
    QStringList checks() const {
        QStringList found;
        for (const QString& row : records(order))
            if (row.startsWith("VK-"))
                found << row;
        return found;
    }
};

// Worked by hand: level "-" has 1,700 + 30 first and 40 rejected, level "H" 5 and 2, the inspection line's
// level "C" 3; "KA01JAKOST" without a "KA-" record counts nowhere; the digital print took 60 + 30 minutes.
// Neither "Přebírání karet C" nor "Inspekční linka -" is shown. First quality 1,730 + 5 + 3 − 10 destroyed by
// the chip gluing = 1,728; rejected 40 + 2 + 10 = 52.
TEST_F(OutputCheckEdges, TheSummaryShowsEachLevelThatHasRecordsAndTheProposalsSumThem) {
    openCheck();
    const std::string summary = user.text("vysledek").toStdString();
    EXPECT_THAT(summary, HasSubstr("Digitální tisk\nPotištěný plast líc :0\nPotištěný plast rub :0\n"
                                   "Doba zpracování :90\n"));
    EXPECT_THAT(summary, HasSubstr("Přebírání karet H\nPočet karet I. jakosti:5\nPočet karet II. jakosti:0\n"
                                   "Počet vyřazených karet:2\n"));
    EXPECT_THAT(summary,
                HasSubstr("Inspekční linka C\nPočet karet I. jakosti:3\nPočet vyřazených karet:0\n"));
    EXPECT_THAT(summary, testing::Not(HasSubstr("Přebírání karet C")));
    EXPECT_THAT(summary, testing::Not(HasSubstr("Inspekční linka -")));
    EXPECT_EQ(user.text("kart1"), "1728");
    EXPECT_EQ(user.text("kartv"), "52");
    EXPECT_EQ(user.text("karta"), "0");
    EXPECT_EQ(user.text("kart11"), "0");
    EXPECT_TRUE(user.isReadOnly("kart11") || !user.isEnabled("kart11"));
    EXPECT_TRUE(user.isReadOnly("vysledek") || !user.isEnabled("vysledek"));
    EXPECT_FALSE(user.isVisible("kart0"));
    user.closeWindow();
}

// Worked by hand: 100 first-quality cards, 4 archived and 52 rejected received on 25 January, the working
// day being 20 January: each receipt is at no price, permitted whole (booked at once, so permitted and
// delivered together), from and to "01", dated the working
// day, with its serial row under the order's S/N; the records carry the date typed and the night shift.
// After the save the window is empty for the next order.
TEST_F(OutputCheckEdges, TheReceiptsAreAtNoPriceOnTheWorkingDayAndTheRecordsOnTheDateTyped) {
    const int planned = int(books->lines(order).size());
    openCheck();
    user.retype("kart1", "100").retype("karta", "4").retype("cas", "25.01.2026");
    saveAs("N");
    const std::vector<Record> lines = books->lines(order);
    ASSERT_EQ(int(lines.size()), planned + 2);
    QStringList received;
    for (std::size_t at = planned; at < lines.size(); ++at) {
        const Record& line = lines[at];
        received << QString("%1 %2 %3 %4 %5 %6 %7>%8 %9")
                        .arg(QString(line[skpzhb::kod]).trimmed(), line[skpzhb::mnoz].toString(0),
                             (line[skpzhb::mnpovo] + line[skpzhb::dodano]).toString(0),
                             line[skpzhb::djcena].toString(0), line[skpzhb::cena].toString(0),
                             line[skpzhb::skstr] ? "příjem" : "výdej",
                             QString(line[skpzhb::lokace]).trimmed(), QString(line[skpzhb::cillok]).trimmed(),
                             czech::date(line[skpzhb::datum]));
        EXPECT_FALSE(line[skpzhb::hlav]);
        const std::vector<Record> serials = books->unitOf(order)
                                                .open(skschb::table, "cislopz")
                                                .startingWith(QString(line[skpzhb::cislopz]))
                                                .records();
        ASSERT_EQ(serials.size(), 1u);
        EXPECT_EQ(QString(serials[0][skschb::scislo]).trimmed(), serial);
        EXPECT_EQ(QString(serials[0][skschb::urrez]).trimmed(), "P");
    }
    EXPECT_THAT(received, ElementsAre("TPPRUK0000 100 100 0 0 příjem 01>01 20.01.2026",
                                      "NADPRODUKCEO 52 52 0 0 příjem 01>01 20.01.2026"));
    const QStringList checked = checks();
    ASSERT_EQ(checked.size(), 3);
    EXPECT_TRUE(checked[0].startsWith("VK-KARTA 4 ")) << checked[0].toStdString();
    EXPECT_TRUE(checked[1].startsWith("VK-KART1 100 ")) << checked[1].toStdString();
    EXPECT_TRUE(checked[2].startsWith("VK-KARTV 52 ")) << checked[2].toStdString();
    for (const QString& row : checked)
        EXPECT_TRUE(row.endsWith(" 25.01.2026 N")) << row.toStdString();

    EXPECT_EQ(user.text("kart1"), "0");
    EXPECT_EQ(user.text("kartv"), "0");
    EXPECT_EQ(user.text("vysledek"), "");
    EXPECT_EQ(user.text("smena"), "");
    user.closeWindow();
}

// Worked by hand: without the right to correct a count, -5 rejected cards are refused and the focus stays.
// With it, they are warned about and taken: after the 52 rejected were received, the next check issues 5 of
// them back from stock under the S/N and records -5. 52 booked against 52 rejected proposes 0.
TEST_F(OutputCheckEdges, ANegativeCountIsRefusedWithoutTheRightAndIssuesWithIt) {
    openCheck();
    user.retype("kartv", "-5").press("TAB").sees("Množství musí být > 0.");
    EXPECT_EQ(user.title(), "Chyba");
    user.click("OK");
    EXPECT_EQ(user.focus(), "kartv");
    user.retype("kartv", "52").retype("kart1", "0");
    saveAs("R");
    user.closeWindow();

    grant("OPRVYRMN");
    const int before = int(books->lines(order).size());
    openCheck();
    EXPECT_EQ(user.text("kartv"), "0") << "52 rejected, 52 booked before";
    EXPECT_EQ(user.text("kartv1"), "52");
    user.retype("kart1", "0")
        .retype("kartv", "-5")
        .press("TAB")
        .sees("Pozor !!!")
        .sees("Zadáváte množství < 0.");
    user.click("OK");
    saveAs("R");
    const std::vector<Record> lines = books->lines(order);
    ASSERT_EQ(int(lines.size()), before + 1);
    const Record issued = lines.back();
    EXPECT_EQ(QString(issued[skpzhb::kod]).trimmed(), "NADPRODUKCEO");
    EXPECT_EQ(issued[skpzhb::mnoz], 5_d);
    EXPECT_FALSE(issued[skpzhb::skstr]) << "an issue from stock";
    EXPECT_TRUE(checks().last().startsWith("VK-KARTV -5 ")) << checks().last().toStdString();
    user.closeWindow();
}

// Worked by hand: a save with every count 0 books nothing and records nothing, and still marks the order made
// in co-operation. A head item above the run (2,500 against 2,000) is left as it is at the load.
TEST_F(OutputCheckEdges, ASaveOfNothingOnlyMarksTheCooperationAndAHeadItemAboveTheRunStays) {
    {
        Cursor lines = books->unitOf(order).open(skpzhb::table, "cislopz");
        lines.seek(QString(head()[skpzhb::cislopz]));
        lines.update({{skpzhb::mnoz, 2500}});
    }
    const int before = int(books->lines(order).size());
    openCheck();
    EXPECT_EQ(head()[skpzhb::mnoz], 2500_d);
    user.retype("kart1", "0").retype("kartv", "0").check("koop");
    saveAs("R");
    EXPECT_EQ(int(books->lines(order).size()), before);
    EXPECT_THAT(checks(), ElementsAre());
    EXPECT_EQ(QString(books->header(order)[sypohb::stredisko]).trimmed(), "KOOP");
    user.closeWindow();
}

// Worked by hand: a head item of 1,800 below the run of 2,000 is raised at the load, and stays raised when
// the window is closed without saving: quantity 2,000, ordered 2,000 less what is permitted and delivered.
TEST_F(OutputCheckEdges, AHeadItemBelowTheRunIsRaisedAtTheLoadEvenWithoutASave) {
    const Record was = head();
    openCheck();
    user.closeWindow();
    const Record now = head();
    EXPECT_EQ(now[skpzhb::mnoz], 2000_d);
    EXPECT_EQ(now[skpzhb::mnobje], 2000_d - was[skpzhb::mnpovo] - was[skpzhb::dodano]);
}

// The window as its table gives it: "Výstupní kontrola", the date captioned as the day the cards came in, the
// rows of the first quality, the archive and the rejected cards, and the hidden one for dispatch. The counts
// for now take whole numbers of eight positions, the largest 99999999; a ninth digit does not stand; the
// earlier counts are only shown.
TEST_F(OutputCheckEdges, TheCountsStandUnderTheirCaptionsAndTakeEightPositions) {
    openCheck();
    EXPECT_EQ(user.title(), "Výstupní kontrola");
    for (const char* caption : {"Datum příjmu karet", "Karty I. jakost", "Archiv", "Vyřazené karty"})
        user.sees(caption);
    EXPECT_FALSE(user.isVisible("kart0")) << "no dispatch quantity is taken";
    for (const char* earlier : {"kart11", "karta1", "kartv1"})
        EXPECT_TRUE(user.isReadOnly(earlier) || !user.isEnabled(earlier)) << earlier;
    EXPECT_TRUE(user.isEnabled("cas")) << "the date is open whatever the right to correct says";
    for (const char* count : {"kart1", "karta", "kartv"}) {
        SCOPED_TRACE(count);
        user.retype(count, "99999999").press("TAB");
        EXPECT_EQ(user.text(count), "99999999");
        user.retype(count, "123456789").press("TAB");
        if (user.isAsked("nevejde"))
            user.click("OK");
        EXPECT_TRUE(user.text(count) != "123456789" || user.focus() == count)
            << "a ninth digit is let through";
        user.retype(count, "0").press("TAB");
    }
    user.closeWindow();
}

// Worked by hand: a product code of nine characters, KPPRUK000, derives no code of its own, so the
// first-quality cards are "NADPRODUKCEI " with its blank; that item taken out of the stock items, the code
// never finds NADPRODUKCEII instead: no line of it is written for the 100 cards.
TEST_F(OutputCheckEdges, WithoutNadprodukceiTheCardsAreNeverReceivedAsNadprodukceii) {
    {
        Cursor headers = openHeaders(books->unitOf(order));
        headers.seek(order);
        headers.update({{sypohb::kodsest, "KPPRUK000"}});
        Cursor cards = books->unitOf(order).open(skcisl::table, "kod");
        ASSERT_TRUE(cards.seek(QString("NADPRODUKCEII"))) << "the sample keeps overproduction II";
        ASSERT_TRUE(cards.seek(QString("NADPRODUKCEI ")));
        cards.remove();
    }
    const int before = int(books->lines(order).size());
    openCheck();
    user.retype("kart1", "100").retype("kartv", "0").press("TAB");
    user.tabTo("smena").press("R");
    user.pressAccessKey("Uložit").sees("Chcete pokračovat?").click("OK");
    while (user.isAsked("není v číselníku"))
        user.click("OK");
    const std::vector<Record> lines = books->lines(order);
    for (std::size_t at = before; at < lines.size(); ++at)
        EXPECT_NE(QString(lines[at][skpzhb::kod]).trimmed(), "NADPRODUKCEII");
    user.closeWindow();
}

// Worked by hand: a firm that has no table of operation records yet shows every sum as 0 and proposes
// nothing; the save makes the table and records the 7 first-quality cards under "VK-KART1".
TEST_F(OutputCheckEdges, WithoutTheRecordsTableTheSumsAreNoughtAndTheSaveMakesIt) {
    Unit vy = books->unitOf(order);
    vy.firm().drop(vy.tableName(vypreb::table));
    openCheck();
    const std::string summary = user.text("vysledek").toStdString();
    EXPECT_THAT(summary, HasSubstr("DTP\nDoba zpracování :0\n")) << summary;
    EXPECT_EQ(user.text("kart1"), "0");
    EXPECT_EQ(user.text("kartv"), "0");
    user.retype("kart1", "7").press("TAB");
    saveAs("R");
    ASSERT_TRUE(vy.firm().has(vy.tableName(vypreb::table)));
    const QStringList checked = checks();
    ASSERT_EQ(checked.size(), 1);
    EXPECT_TRUE(checked[0].startsWith("VK-KART1 7 ")) << checked[0].toStdString();
    user.closeWindow();
}

} // namespace
} // namespace tavelorn
