// The chip line's glue dissolution as the storekeeper uses it from Sklad, Výroba karet, Nástroje skladu: its
// list of the location's stock, an open start of the period, and what it leaves alone. Orders VY0100000001
// (A) and VY0100000002 (B) are the sample's.

#include "core/context/session.h"
#include "handles/skcisl.h"
#include "handles/sypohb.h"
#include "handles/vypreb.h"
#include "support/box_widths.h"

#include "sample_plant.h"

#include <gmock/gmock.h>

#include <utility>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ChipGlueDissolution : public SamplePlant {
protected:
    ChipGlueDissolution() {
        // Codes after the sample's own stock at CI, so that they come last in the list.
        stockUp("CI", {{"ZZ-LEP-X", 8}, {"ZZ-LEP-Y", 5}, {"ZZ-LEP-Z", 3}});
        stockUp("01", {{"ZZ-LEP-W", 4}});
    }

    void open() { user.chooseByKeys(cardMenu({"Nástroje skladu", "Rozpouštění lepidel pro čipovku"})); }

    void stockUp(const QString& location, const std::vector<std::pair<QString, Decimal>>& items) {
        std::vector<Line> received;
        for (const auto& [code, quantity] : items) {
            books->addItem(code, {{skcisl::popis, "Materiál " + code}, {skcisl::mjedn, "kg"}});
            received.push_back({code, quantity, 100, location});
        }
        books->write("FP", received, {.partner = "PLASTIKON"});
    }

    void chipCards(const DocumentNumber& order, Date day, Decimal cards) const {
        books->unitOf(order)
            .open(vypreb::table)
            .insert({{vypreb::doklad, order},
                     {vypreb::stav, "CI-KARTY"},
                     {vypreb::mnoz, cards},
                     {vypreb::datzada, day}});
    }

    /// Types the period and the location, the counted state of the test's own items by their codes, and of
    /// the sample's items more than they hold, so that only the test's items are short.
    void count(const QString& from, const QString& to, const QHash<QString, QString>& counted) {
        user.retype("oddata", from).retype("dodata", to).retype("lokace", "CI").press("TAB");
        const QStringList codes = user.column("bcmy", "Kód");
        for (int row = 0; row < codes.size(); ++row)
            user.clickCell("bcmy", row, "Skutečnost")
                .press("CTRL+A")
                .type(codes[row].startsWith("ZZ-") ? counted.value(codes[row], "0") : "999999")
                .press("ENTER");
    }

    /// The lines of an order with the test's items, as "code quantity date".
    QStringList writtenOff(const DocumentNumber& order) const {
        QStringList rows;
        for (const Record& line : books->lines(order)) {
            const QString code = QString(line[skpzhb::kod]).trimmed();
            if (code.startsWith("ZZ-"))
                rows << QString("%1 %2 %3")
                            .arg(code, line[skpzhb::mnoz].toString(3), czech::date(line[skpzhb::datusk]));
        }
        return rows;
    }

    bool isOpen() { return user.windows().contains("Rozpouštění lepidel pro čipovku"); }

    const DocumentNumber a{"VY0100000001"};
    const DocumentNumber b{"VY0100000002"};
};

// Worked by hand: the location typed "ci" is CI; a third character is refused. Its list holds what lies at CI
// (ZZ-LEP-X 8, -Y 5, -Z 3 among the sample's), not ZZ-LEP-W of 01, each with its description and "Skutečnost"
// 0. A count typed and the location left again starts the list afresh with 0.
TEST_F(ChipGlueDissolution, TheListIsTheLocationsStockBuiltAfreshWhenTheLocationIsLeft) {
    open();
    EXPECT_EQ(user.text("oddata"), "");
    EXPECT_EQ(user.text("dodata"), "");
    expectBoxesTakeTheirWidths(user, {{"lokace", 2, "ci", "CI"}});
    EXPECT_THAT(user.headers("bcmy"), ElementsAre("Kód", "Popis", "Stav", "Skutečnost"));
    QStringList mine;
    for (const QStringList& row : user.rows("bcmy"))
        if (row.value(0).startsWith("ZZ-"))
            mine << row.join(" | ");
    EXPECT_THAT(mine, ElementsAre("ZZ-LEP-X | Materiál ZZ-LEP-X | 8,000 | 0,000",
                                  "ZZ-LEP-Y | Materiál ZZ-LEP-Y | 5,000 | 0,000",
                                  "ZZ-LEP-Z | Materiál ZZ-LEP-Z | 3,000 | 0,000"));

    const int x = int(user.column("bcmy", "Kód").indexOf("ZZ-LEP-X"));
    user.clickCell("bcmy", x, "Skutečnost").press("CTRL+A").type("5").press("ENTER");
    ASSERT_EQ(user.column("bcmy", "Skutečnost").value(x), "5,000");
    user.retype("lokace", "CI").press("TAB");
    const QStringList counted = user.column("bcmy", "Skutečnost");
    EXPECT_EQ(counted.count("0,000"), counted.size()) << "every count starts at 0 again";
}

// Worked by hand: an empty start and the end 20.01.2026 take every chip record up to it: A's 10 cards of
// 20.12.2025 and B's 30 of 10.01.2026 (A's 50 of 25.01. come after), 40 in all. ZZ-LEP-X left at 0 lacks its
// whole 8: A takes 8 × 10 / 40 = 2 dated 20.12.2025, B 6 dated 10.01.2026. ZZ-LEP-Y counted 5 of 5 and
// ZZ-LEP-Z counted 4 of 3 give nothing. The working date is the user's again and the window closes.
TEST_F(ChipGlueDissolution, AnOpenStartTakesEveryRecordUpToTheEnd) {
    chipCards(a, Date(2025, 12, 20), 10);
    chipCards(b, Date(2026, 1, 10), 30);
    chipCards(a, Date(2026, 1, 25), 50);
    open();
    count("", "20.01.2026", {{"ZZ-LEP-Y", "5"}, {"ZZ-LEP-Z", "4"}});
    user.click("Provést");
    EXPECT_THAT(writtenOff(a), ElementsAre("ZZ-LEP-X 2.000 20.12.2025"));
    EXPECT_THAT(writtenOff(b), ElementsAre("ZZ-LEP-X 6.000 10.01.2026"));
    // The line as the write-off makes it: at CI both ways, priced at 1 a unit, the order's partner.
    for (const Record& line : books->lines(a)) {
        if (QString(line[skpzhb::kod]).trimmed() != "ZZ-LEP-X")
            continue;
        EXPECT_EQ(line[skpzhb::typ], "SK");
        EXPECT_EQ(QString(line[skpzhb::lokace]).trimmed(), "CI");
        EXPECT_EQ(QString(line[skpzhb::cillok]).trimmed(), "CI");
        EXPECT_EQ(line[skpzhb::mnpovo] + line[skpzhb::dodano], 2_d);
        EXPECT_EQ(line[skpzhb::djcena], 1_d);
        EXPECT_EQ(line[skpzhb::cena], 2_d);
        EXPECT_EQ(QString(line[skpzhb::popis]).trimmed(), "Materiál ZZ-LEP-X");
        EXPECT_EQ(QString(line[skpzhb::mjedn]).trimmed(), "kg");
        EXPECT_EQ(line[skpzhb::prkod], books->header(a)[sypohb::prkod]);
        EXPECT_FALSE(line[skpzhb::skstr]) << "an issue";
    }
    EXPECT_EQ(session().gdatum, Date(2026, 1, 20));
    EXPECT_FALSE(isOpen());
}

// Worked by hand: no chip record in 01.01.–20.01.2026 (A's lies in February): nothing is spread, and
// "Provést" still closes the window; "Skončit" closes it without writing.
TEST_F(ChipGlueDissolution, WithoutCardsInThePeriodOrOnSkoncitNothingIsWrittenOff) {
    chipCards(a, Date(2026, 2, 3), 100);
    open();
    count("01.01.2026", "20.01.2026", {});
    user.click("Provést");
    EXPECT_FALSE(isOpen());
    EXPECT_THAT(writtenOff(a), IsEmpty());

    chipCards(a, Date(2026, 1, 5), 100);
    open();
    count("01.01.2026", "20.01.2026", {});
    user.click("Skončit");
    EXPECT_FALSE(isOpen());
    EXPECT_THAT(writtenOff(a), IsEmpty());
}

// Worked by hand: the dissolution names its period and location; a period whose start is not before its end,
// or no location, is told and nothing is written off, the window staying open to be put right.
TEST_F(ChipGlueDissolution, APeriodNotRunningForwardOrNoLocationIsToldAndWritesNothing) {
    chipCards(a, Date(2026, 1, 5), 600);
    open();
    user.sees("Rozpustit barvy od data").sees("Skladová lokace");
    const struct {
        const char* from;
        const char* to;
        const char* location;
        const char* told;
    } cases[]{
        {"20.01.2026", "20.01.2026", "CI", "Neplatný rozsah datumů"},
        {"21.01.2026", "20.01.2026", "CI", "Neplatný rozsah datumů"},
        {"01.01.2026", "20.01.2026", "", "Není zadána lokace"},
    };
    for (const auto& [from, to, location, told] : cases) {
        SCOPED_TRACE(told);
        for (const auto& [control, text] :
             {std::pair{"oddata", from}, std::pair{"dodata", to}, std::pair{"lokace", location}})
            user.tabTo(control).press("CTRL+A", "DEL").type(text);
        user.press("TAB");
        user.click("Provést").sees(told).sees("Chyba").click("OK");
        EXPECT_TRUE(isOpen());
    }
    EXPECT_THAT(writtenOff(a), IsEmpty());
    user.click("Skončit");
}

} // namespace
} // namespace tavelorn
