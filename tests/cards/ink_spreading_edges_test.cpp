// The spreading of the offset inks at its edges: the refusals, the ink list and its day, counts above the
// books, the PANTONE ink and the TD press, the print counters of the years before the operation records, the
// product families that count one side or none, shares that round to nothing and an ink that is not an item.
// Orders VY0100000001 (A) and VY0100000002 (B) are the sample's.

#include "cards/card_menu.h"
#include "cards/tools/write_off.h"
#include "core/context/session.h"
#include "handles/skcisl.h"
#include "handles/skzbhb.h"
#include "handles/sypohb.h"
#include "handles/vytisk.h"
#include "platform/files/files.h"
#include "platform/values/text.h"
#include "printed_inks.h"
#include "support/box_widths.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class InkSpreadingEdges : public PrintedInks {
protected:
    void removeItem(const QString& code) const {
        Cursor items = books->unit("SK").open(skcisl::table, "kod");
        ASSERT_TRUE(items.seek(code));
        items.remove();
    }

    /// The order's product and its sides' digits: tens the colour kind, units the number of colours.
    void product(const DocumentNumber& order, const QString& code, int front, int back) const {
        Cursor headers = openHeaders(books->unitOf(order));
        ASSERT_TRUE(headers.seek(order));
        headers.update({{sypohb::kodsest, code}, {sypohb::porident, Decimal(front)}, {sypohb::lident, back}});
    }

    /// A print counter's run: the front and back counters at its start and end.
    void counted(const DocumentNumber& order, Date day, const QString& press, int frontFrom, int frontTo,
                 int backFrom, int backTo) const {
        books->unitOf(order)
            .open(vytisk::table)
            .insert({{vytisk::doklad, order},
                     {vytisk::stav, press},
                     {vytisk::ppocs, frontFrom},
                     {vytisk::pkons, frontTo},
                     {vytisk::zpocs, backFrom},
                     {vytisk::zkons, backTo},
                     {vytisk::datzada, day}});
    }

    /// The order's lines of the two inks as "code quantity day location target unit price total".
    QStringList inkLines(const DocumentNumber& order) const {
        QStringList rows;
        for (const Record& line : books->lines(order)) {
            const QString code = QString(line[skpzhb::kod]).trimmed();
            if (code != "04OE002C00" && code != "04OP002C00")
                continue;
            rows << QStringList{code,
                                line[skpzhb::mnoz].toString(3),
                                czech::date(line[skpzhb::datusk]),
                                QString(line[skpzhb::lokace]).trimmed(),
                                QString(line[skpzhb::cillok]).trimmed(),
                                line[skpzhb::djcena].toString(2),
                                line[skpzhb::cena].toString(2),
                                line[skpzhb::skstr] ? "příjem" : "výdej"}
                        .join(' ');
        }
        return rows;
    }

    /// The assembly documents' lines as "code quantity" with the product marked, and their dates.
    QStringList assemblyLines() const {
        QStringList rows;
        for (const Record& header : openHeaders(books->unit("JM")).all()) {
            if (!header[sypohb::doklad].text().startsWith(u"JM"))
                continue;
            rows << "doklad " + czech::date(header[sypohb::vystdat]);
            for (const Record& line : books->lines(header[sypohb::doklad]))
                rows << QString("%1 %2%3").arg(QString(line[skpzhb::kod]).trimmed(),
                                               line[skpzhb::mnoz].toString(3),
                                               line.has("HLAV") && line[skpzhb::hlav] ? " výrobek" : "");
        }
        return rows;
    }

    void open() { user.chooseByKeys(cardMenu({"Nástroje skladu", "Rozpouštění barev"})); }

    void run(const QString& from, const QString& to, const QString& location) {
        open();
        user.type("oddata", from).type("dodata", to).type("lokace", location).press("TAB");
        user.click("Provést");
    }
};

// Worked by hand: a period of one day, one running backwards and a period without a location are refused
// before anything is written, and the window stays for the user to put them right.
TEST_F(InkSpreadingEdges, APeriodOfADayABackwardPeriodAndAMissingLocationAreRefused) {
    stockUp("TI", {{"04OE-CYAN", 10}});
    printed(a, Date(2026, 1, 5), "TI-SITL", 100);
    const struct {
        const char *from, *to, *location, *message;
    } cases[] = {{"20.01.2026", "20.01.2026", "TI", "Neplatný rozsah datumů"},
                 {"21.01.2026", "20.01.2026", "TI", "Neplatný rozsah datumů"},
                 {"01.01.2026", "20.01.2026", "", "Není zadána lokace"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.from) + " " + each.to + " " + each.location);
        open();
        user.type("oddata", each.from).type("dodata", each.to);
        if (*each.location)
            user.type("lokace", each.location).press("TAB");
        user.click("Provést").sees(each.message);
        EXPECT_TRUE(user.title().startsWith("Chyba")) << user.title().toStdString();
        user.click("OK");
        EXPECT_EQ(user.title(), "Rozpouštění barev");
        user.click("Skončit");
    }
    EXPECT_EQ(audit(), "");
    EXPECT_THAT(assemblyLines(), IsEmpty());
    EXPECT_THAT(inkLines(a), IsEmpty());
}

// Worked by hand: the inks came today, the 20th. Listed for the 19th the location has none; moved to the 20th
// the list stays empty until the location is left again. Then 04I-MIX 4, 04OE-CYAN 10 and 08C-LAK 3 are
// listed, 04I-MIX without its second receipt of 5, which was cancelled, and neither the screen ink 04S-SCR
// nor 06O-X. Cyan left at 0 goes out whole, 04I-MIX counted 6 is not
// received, the varnish is as booked: 10 of CMY are assembled, on 31 January, the period being of one month.
// No order was printed, so nothing is spread.
TEST_F(InkSpreadingEdges, TheListKeepsItsDayACountAboveTheBooksIsNotReceivedAndTheAuditLineIsWhole) {
    stockUp("TI", {{"04OE-CYAN", 10}, {"04I-MIX", 4}, {"08C-LAK", 3}, {"04S-SCR", 5}, {"06O-X", 2}});
    books->addItem("04OE002C00", {{skcisl::popis, "Barva CMY"}, {skcisl::mjedn, "kg"}});
    books->write("FP", {{"04I-MIX", 5, 100, "TI"}}, {.partner = "PLASTIKON"});
    Cursor moves = books->unit("SK").open(skzbhb::table);
    ASSERT_TRUE(moves.locate([](const Record& row) {
        return QString(row[skzbhb::kod]).trimmed() == "04I-MIX" && row[skzbhb::mnoz] == 5_d;
    }));
    moves.update({{skzbhb::zruseno, true}});
    open();
    EXPECT_EQ(user.title(), "Rozpouštění barev");
    for (const char* label :
         {"Rozpustit barvy od data", "do data", "Skladová lokace", "Barvy CMY", "Provést", "Skončit"})
        user.sees(label);
    EXPECT_EQ(user.text("cmy"), "04OE002C00");
    EXPECT_FALSE(user.isVisible("pantone"));
    EXPECT_EQ(user.text("oddata"), "");
    EXPECT_EQ(user.headers("bcmy"), QStringList({"Kód", "Popis", "Stav", "Skutečnost"}));
    expectBoxesTakeTheirWidths(
        user, {{"lokace", 2, "ti", "TI"}, {"cmy", 15, "04oe002c00abcde", "04OE002C00ABCDE"}});
    user.retype("cmy", "04oe002c00").press("TAB");
    EXPECT_EQ(user.text("cmy"), "04OE002C00");
    user.type("oddata", "01.01.2026").type("dodata", "19.01.2026").retype("lokace", "TI").press("TAB");
    EXPECT_THAT(user.column("bcmy", "Kód"), IsEmpty());
    user.retype("dodata", "20.01.2026").press("TAB");
    EXPECT_THAT(user.column("bcmy", "Kód"), IsEmpty()) << "the list is made on leaving the location";
    user.retype("lokace", "TI").press("TAB");
    EXPECT_THAT(user.column("bcmy", "Kód"), ElementsAre("04I-MIX", "04OE-CYAN", "08C-LAK"));
    EXPECT_THAT(user.column("bcmy", "Popis"),
                ElementsAre("Barva 04I-MIX", "Barva 04OE-CYAN", "Barva 08C-LAK"));
    EXPECT_THAT(user.column("bcmy", "Stav"), ElementsAre("4,000", "10,000", "3,000"));
    EXPECT_THAT(user.column("bcmy", "Skutečnost"), ElementsAre("0,000", "0,000", "0,000"));
    for (const auto& [row, counted] : {std::pair{0, "6"}, std::pair{2, "3"}})
        user.clickCell("bcmy", row, "Skutečnost").press("CTRL+A").type(counted).press("ENTER");
    user.click("Provést");

    EXPECT_THAT(assemblyLines(),
                ElementsAre("doklad 31.01.2026", "04OE-CYAN 10.000", "04OE002C00 10.000 výrobek"));
    EXPECT_EQ(books->stock("04I-MIX", "TI"), 4_d);
    EXPECT_EQ(audit(),
              "\r\n" + padded(session().gaktjmeno, 15) + " 20.01.2026 ODPIS OFSET 01.01.2026 20.01.2026 TI");
    EXPECT_THAT(inkLines(a), IsEmpty());
    EXPECT_THAT(inkLines(b), IsEmpty());
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Rozpouštění barev")));
    EXPECT_EQ(session().gdatum, Date(2026, 1, 20));
}

// Worked by hand: at TD the inks came today, after the period to the 19th, so none is listed and nothing is
// assembled; the amounts are the stock of the two inks at TD, 6 of CMY and 9 of PANTONE. Only TD records
// count, and the TD press spreads PANTONE alone: A (KP, three colours in front, two at the back) printed 100
// fronts and 50 backs on the 5th, 300 + 100 colour-sheets; B (KS, one colour in front, three at the back)
// 200 fronts and 100 backs on the 6th, of which a KS product counts the fronts, 200. Of 600: A 9 x 400 / 600
// = 6, B 9 x 200 / 600 = 3, each on its day at TD. The CMY total is 0, so CMY is not spread.
TEST_F(InkSpreadingEdges, TheTdPressSpreadsPantoneAndAKsProductCountsItsFrontsOnly) {
    stockUp("TD", {{"04OE002C00", 6}, {"04OP002C00", 9}});
    product(a, "KP-DEBET", 13, 12);
    product(b, "KS-VERNOST", 11, 13);
    printed(a, Date(2026, 1, 5), "TD-SITL", 100);
    printed(a, Date(2026, 1, 5), "TD-SITR", 50);
    printed(a, Date(2026, 1, 5), "TI-SITL", 700);
    printed(a, Date(2026, 1, 20), "TD-SITL", 900);
    printed(b, Date(2026, 1, 6), "TD-SITL", 200);
    printed(b, Date(2026, 1, 6), "TD-SITR", 100);
    run("01.01.2026", "19.01.2026", "TD");

    EXPECT_THAT(assemblyLines(), IsEmpty());
    EXPECT_THAT(inkLines(a), ElementsAre("04OP002C00 6.000 05.01.2026 TD TD 1.00 6.00 výdej"));
    EXPECT_THAT(inkLines(b), ElementsAre("04OP002C00 3.000 06.01.2026 TD TD 1.00 3.00 výdej"));
}

// Worked by hand: location 01 reads the TI press. A's product KB is of no family and counts nothing. B (KP,
// one colour in front) printed 100 fronts on the 5th and 200 on the 6th; the TD record is not of this press,
// nor its laminating record, and the 300 fronts of an order that is not there do not count.
// The CMY stock at 01 is 0.001: 0.001 x 100 / 300 rounds to 0.000 and writes no line, 0.001 x 200 / 300 to
// 0.001, a price that the total of two decimals holds as 0.00.
TEST_F(InkSpreadingEdges, AnyOtherLocationReadsTiAShareRoundedToNothingWritesNoLine) {
    stockUp("01", {{"04OE002C00", 0.001_d}});
    product(a, "KB-BONUS", 11, 11);
    product(b, "KP-DEBET", 11, 0);
    printed(a, Date(2026, 1, 5), "TI-SITL", 500);
    printed(b, Date(2026, 1, 5), "TI-SITL", 100);
    printed(b, Date(2026, 1, 6), "TI-SITL", 200);
    printed(b, Date(2026, 1, 6), "TD-SITL", 900);
    printed(DocumentNumber("VY0100000099"), Date(2026, 1, 6), "TI-SITL", 300);
    printed(b, Date(2026, 1, 6), "TI-LAM", 300);
    run("01.01.2026", "19.01.2026", "01");

    EXPECT_THAT(inkLines(a), IsEmpty());
    EXPECT_THAT(inkLines(b), ElementsAre("04OE002C00 0.001 06.01.2026 01 01 1.00 0.00 výdej"));
}

// Worked by hand: the PANTONE ink is stocked at TD, 9, but is no item any more: A's 100 colour-sheets get no
// line, and the run ends as usual.
TEST_F(InkSpreadingEdges, AnInkThatIsNoItemWritesNoLine) {
    stockUp("TD", {{"04OP002C00", 9}});
    removeItem("04OP002C00");
    product(a, "KP-DEBET", 11, 0);
    printed(a, Date(2026, 1, 5), "TD-SITL", 100);
    run("01.01.2026", "19.01.2026", "TD");
    EXPECT_THAT(inkLines(a), IsEmpty());
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Rozpouštění barev")));
}

/// A period that starts before 1 May 2009 reads the print counters, one that starts on it the operation
/// records.
struct PrintSource {
    const char* from;
    QStringList a, b;
};

void PrintTo(const PrintSource& row, std::ostream* out) {
    *out << row.from;
}

class InkSpreadingSources : public InkSpreadingEdges, public testing::WithParamInterface<PrintSource> {};

// Worked by hand, to 10 May 2009 at TI, the inks stocked in 2026 and so listed none: CMY 8 and PANTONE 3 to
// spread. A (KP, front CMY of four colours, back PANTONE of two): its counter run at TI on 30 April of 100
// fronts and 50 backs makes 400 CMY and 100 PANTONE colour-sheets; B (KS, front PANTONE of one colour): its
// run at TI1 on 5 May of 200 fronts makes 200 PANTONE, its 500 backs nothing; the run of A at TD does not
// count. CMY: A 8 x 400 / 400 = 8; PANTONE: A 3 x 100 / 300 = 1, B 3 x 200 / 300 = 2. From 1 May the
// operation records count instead: A's 1,000 fronts at TI on 5 May are 4,000 CMY colour-sheets, all 8 of CMY.
TEST_P(InkSpreadingSources, TheStartOfThePeriodChoosesTheSource) {
    stockUp("TI", {{"04OE002C00", 8}, {"04OP002C00", 3}});
    product(a, "KP-DEBET", 14, 22);
    product(b, "KS-VERNOST", 21, 11);
    counted(a, Date(2009, 4, 30), "TI", 100, 200, 10, 60);
    counted(a, Date(2009, 4, 30), "TD", 0, 900, 0, 900);
    counted(b, Date(2009, 5, 5), "TI1", 0, 200, 0, 500);
    printed(a, Date(2009, 5, 5), "TI-SITL", 1000);
    run(GetParam().from, "10.05.2009", "TI");
    EXPECT_EQ(inkLines(a), GetParam().a);
    EXPECT_EQ(inkLines(b), GetParam().b);
    EXPECT_THAT(
        audit().toStdString(),
        testing::EndsWith(QString(" ODPIS OFSET %1 10.05.2009 TI").arg(GetParam().from).toStdString()));
}

INSTANTIATE_TEST_SUITE_P(
    Cards, InkSpreadingSources,
    testing::Values(PrintSource{"30.04.2009",
                                {"04OE002C00 8.000 30.04.2009 TI TI 1.00 8.00 výdej",
                                 "04OP002C00 1.000 30.04.2009 TI TI 1.00 1.00 výdej"},
                                {"04OP002C00 2.000 05.05.2009 TI TI 1.00 2.00 výdej"}},
                    PrintSource{"01.05.2009", {"04OE002C00 8.000 05.05.2009 TI TI 1.00 8.00 výdej"}, {}}),
    [](const auto& info) { return info.index == 0 ? std::string("Counters") : std::string("Records"); });

} // namespace
} // namespace tavelorn
