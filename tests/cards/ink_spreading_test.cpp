// The month-end spreading of the offset inks from Sklad, Výroba karet, Nástroje skladu: the inks counted at
// the press's location, their shortfalls assembled into the CMY ink, and that issued onto the orders by the
// colour-sheets each was printed with.

#include "cards/card_menu.h"
#include "cards/tools/write_off.h"
#include "core/context/session.h"
#include "handles/skcisl.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"

#include "printed_inks.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class InkSpreading : public PrintedInks {
protected:
    void sides(const DocumentNumber& order, int front, int back) const {
        Cursor headers = openHeaders(books->unitOf(order));
        ASSERT_TRUE(headers.seek(order));
        headers.update({{sypohb::porident, Decimal(front)}, {sypohb::lident, back}});
    }

    QStringList writtenOff(const DocumentNumber& order, const QString& code) const {
        QStringList rows;
        for (const Record& line : books->lines(order)) {
            if (QString(line[skpzhb::kod]).trimmed() == code)
                rows << QString("%1 %2").arg(line[skpzhb::mnoz].toString(3), czech::date(line[skpzhb::datusk]));
        }
        return rows;
    }

    QStringList assemblyLines() const {
        QStringList rows;
        for (const Record& header : openHeaders(books->unit("JM")).all()) {
            if (!header[sypohb::doklad].text().startsWith(u"JM"))
                continue;
            for (const Record& line : books->lines(header[sypohb::doklad]))
                rows << QString("%1 %2%3").arg(QString(line[skpzhb::kod]).trimmed(), line[skpzhb::mnoz].toString(3),
                                              line.has("HLAV") && line[skpzhb::hlav] ? " výrobek" : "");
        }
        return rows;
    }

    void open(const QString& from, const QString& to, const QString& location) {
        user.chooseByKeys(cardMenu({"Nástroje skladu", "Rozpouštění barev"}));
        user.type("oddata", from).type("dodata", to).type("lokace", location).press("TAB");
    }
};

TEST_F(InkSpreading, AssemblesTheShortfallsIntoCmyAndIssuesItByTheColourSheetsOfEachOrder) {
    // Cyan lacks 4 and the varnish 3, magenta none: 7 of CMY. A (KP, four colours in front, one at the
    // back) printed 100 sheets a side on the 5th: 500 colour-sheets; B (KP, two in front) 250 fronts on the
    // 7th: 500. Sheets of the TD press and of the period after it count for nothing here.
    stockUp("TI", {{"04OE-CYAN", 10}, {"04OE-MAG", 5}, {"08C-LAK", 3}, {"04OE002C00", 0.001_d}});
    sides(a, 14, 11);
    sides(b, 12, 0);
    printed(a, Date(2026, 1, 5), "TI-SITL", 100);
    printed(a, Date(2026, 1, 5), "TI-SITR", 100);
    printed(b, Date(2026, 1, 7), "TI-SITL", 250);
    printed(b, Date(2026, 1, 8), "TD-SITL", 900);
    printed(b, Date(2026, 1, 25), "TI-SITL", 900);
    open("01.01.2026", "20.01.2026", "TI");
    EXPECT_THAT(user.column("bcmy", "Kód"), ElementsAre("04OE-CYAN", "04OE-MAG", "04OE002C00", "08C-LAK"));
    for (const auto& [row, counted] : {std::pair{0, "6"}, std::pair{1, "5"}, std::pair{2, "0,001"}})
        user.clickCell("bcmy", row, "Skutečnost").press("CTRL+A").type(counted).press("ENTER");
    user.picture(inRunFolder("rozpousteni_barev.png")).click("Provést");

    EXPECT_THAT(assemblyLines(), ElementsAre("04OE-CYAN 4.000", "08C-LAK 3.000", "04OE002C00 7.000 výrobek"));
    EXPECT_THAT(writtenOff(a, "04OE002C00"), ElementsAre("3.500 05.01.2026"));
    EXPECT_THAT(writtenOff(b, "04OE002C00"), ElementsAre("3.500 07.01.2026"));
    EXPECT_THAT(audit().toStdString(), HasSubstr("ODPIS OFSET 01.01.2026 20.01.2026 TI"));
    EXPECT_EQ(session().gdatum, Date(2026, 1, 20));
}

TEST_F(InkSpreading, RoundsEachOrdersShareOnItsOwn) {
    // Cyan lacks 1 of CMY. A (KP, one colour in front) printed 100 fronts on the 5th and 100 on the 6th, B
    // (the same) 100 on the 7th: each entry takes 1 x 100 / 300 = 0.333, the 0.001 left stays unshared.
    stockUp("TI", {{"04OE-CYAN", 10}, {"04OE002C00", 0.001_d}});
    sides(a, 11, 0);
    sides(b, 11, 0);
    printed(a, Date(2026, 1, 5), "TI-SITL", 100);
    printed(a, Date(2026, 1, 6), "TI-SITL", 100);
    printed(b, Date(2026, 1, 7), "TI-SITL", 100);
    open("01.01.2026", "20.01.2026", "TI");
    for (const auto& [row, counted] : {std::pair{0, "9"}, std::pair{1, "0,001"}})
        user.clickCell("bcmy", row, "Skutečnost").press("CTRL+A").type(counted).press("ENTER");
    user.click("Provést");
    EXPECT_THAT(writtenOff(a, "04OE002C00"), ElementsAre("0.333 05.01.2026", "0.333 06.01.2026"));
    EXPECT_THAT(writtenOff(b, "04OE002C00"), ElementsAre("0.333 07.01.2026"));
}

TEST_F(InkSpreading, IsRefusedWithoutAWholePeriodOrACmyInk) {
    stockUp("TI", {{"04OE-CYAN", 10}});
    printed(a, Date(2026, 1, 5), "TI-SITL", 100);
    open("", "20.01.2026", "TI");
    user.click("Provést").sees("Neplatný rozsah datumů").click("OK");
    user.tabTo("oddata").type("01.01.2026");
    user.tabTo("cmy").press("CTRL+A", "DEL");
    user.click("Provést").sees("Není zadán kód CMY barvy").click("OK");
    EXPECT_EQ(user.title(), "Rozpouštění barev");
    EXPECT_EQ(audit(), "");
    EXPECT_THAT(assemblyLines(), IsEmpty());
}

} // namespace
} // namespace tavelorn
