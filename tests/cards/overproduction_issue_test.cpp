// Cards kept in stock issued to an order of the sample card plant from its menu row: two batches of
// overproduction lie at 01, NAD-A (30) and NAD-B (20), each under its own serial number.

#include "handles/skschb.h"
#include "sample_plant.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

class OverproductionIssue : public SamplePlant {
protected:
    OverproductionIssue() {
        books->write("FP", {{"NADPRODUKCEI", 30, 6, "01", QStringList(30, "NAD-A")},
                            {"NADPRODUKCEI", 20, 6, "01", QStringList(20, "NAD-B")}});
    }

    void open() {
        openFor({"Výdej z nadprodukce"}, "LETNA");
        EXPECT_EQ(user.title(), "Výdej z nadprodukce");
    }
    /// The lines added to the order, without their keys.
    QStringList added() const {
        QStringList lines;
        for (const QString& line : items(order).mid(planned.size()))
            lines << line.section(' ', 1);
        return lines;
    }
    /// The order's serial-number rows as "line's key after the order's number, serial number, quantity".
    QStringList serials() const {
        QStringList rows;
        for (const Record& row :
             books->unitOf(order).open(skschb::table, "cislopz").startingWith(Prefix{order.text()}))
            rows << QString("%1 %2 %3")
                        .arg(QString(row[skschb::cislopz]).mid(12), QString(row[skschb::scislo]).trimmed(),
                             row[skschb::mnoz].toString(0));
        return rows;
    }

    const DocumentNumber order{"VY0100000004"};
    const QStringList planned = items(order);
};

TEST_F(OverproductionIssue, IssuesEachBatchAtNoPriceUnderTheWholeSerialNumberFound) {
    open();
    user.type("zakI1", "NAD-").press("TAB");
    EXPECT_EQ(user.text("zakI1"), "NAD-A") << "the first serial number that the typed start begins";
    EXPECT_EQ(user.text("stavI1"), "30");
    user.type("vydI1", "5").type("zakI2", "NAD-B").press("TAB");
    EXPECT_EQ(user.text("stavI2"), "20");
    user.type("vydI2", "4").press("TAB");
    user.picture(inRunFolder("vydej_z_nadprodukce.png")).click("Uložit");
    EXPECT_THAT(added(), ElementsAre("NADPRODUKCEI 5.000 0.00", "NADPRODUKCEI 4.000 0.00"));
    const QStringList keys{items(order)[planned.size()].section(' ', 0, 0).mid(12),
                           items(order)[planned.size() + 1].section(' ', 0, 0).mid(12)};
    EXPECT_THAT(serials(), ElementsAre(keys[0] + " NAD-A 5", keys[1] + " NAD-B 4"));
    EXPECT_THAT(records(order), ElementsAre()) << "no operation is recorded";
    EXPECT_EQ(user.text("zakI1"), "") << "cleared for the next order";
}

TEST_F(OverproductionIssue, AnIssueRewritesOnlyThePreparedLineOfItsOwnSerialNumber) {
    // Two lines prepared for the two batches, nothing of them issued yet.
    books->add(order, {{"NADPRODUKCEI", 1, 0, "01", {"NAD-A"}, {}, {}, {{skpzhb::mnpovo, 0}}},
                       {"NADPRODUKCEI", 1, 0, "01", {"NAD-B"}, {}, {}, {{skpzhb::mnpovo, 0}}}});
    const QStringList prepared = added();
    ASSERT_EQ(prepared.size(), 2);
    open();
    user.type("zakI1", "NAD-B").press("TAB").type("vydI1", "7").press("TAB").click("Uložit");
    EXPECT_THAT(added(), ElementsAre(prepared[0], "NADPRODUKCEI 7.000 0.00"))
        << "the first batch's line keeps what was prepared of it";

    // That line is issued now: a further issue of the batch is a line of its own.
    choose("LETNA");
    user.type("zakI1", "NAD-B").press("TAB").type("vydI1", "3").press("TAB").click("Uložit");
    EXPECT_THAT(added(), ElementsAre(prepared[0], "NADPRODUKCEI 7.000 0.00", "NADPRODUKCEI 3.000 0.00"));
}

TEST_F(OverproductionIssue, RefusesWhatTheStockCannotGiveAndAnEmptySaveWritesNothing) {
    open();
    const struct {
        const char* serial;
        const char* quantity;
        const char* message;
    } refused[]{
        {"NAD-A", "31", "Je možno vydat pouze množství k dispozici"},
        {"NAD-A", "-1", "Množství musí být>0"},
        {"", "1", "Je možno vydat pouze množství k dispozici"}, // before its serial number, against 0
    };
    for (const auto& [serial, quantity, message] : refused) {
        user.type("zakI1", serial).press("TAB").type("vydI1", quantity).press("TAB");
        user.sees(message).click("OK");
        EXPECT_EQ(user.focus(), "vydi1") << serial << " " << quantity;
        user.type("vydI1", "0").press("TAB");
    }
    // Each row of one batch is within its stock, together they are not.
    user.type("zakI1", "NAD-B").press("TAB").type("vydI1", "15").press("TAB");
    user.type("zakI2", "NAD-B").press("TAB").type("vydI2", "6").press("TAB");
    user.click("Uložit").sees("Je možno vydat pouze množství k dispozici").click("OK");
    EXPECT_EQ(user.focus(), "vydi2");
    EXPECT_THAT(added(), ElementsAre()) << "nothing is written";

    // The customer's cards are kept at ZK: the passes at S1 are not theirs to give.
    user.type("vydI2", "0").type("zakz1", "DPJ").press("TAB");
    EXPECT_EQ(user.text("stavz1"), "0");
    user.type("vydI1", "0").click("Uložit");
    EXPECT_THAT(added(), ElementsAre());
    EXPECT_EQ(user.text("doklad"), "") << "an empty save counts as saved";
}

} // namespace
} // namespace tavelorn
