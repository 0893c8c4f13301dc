// A whole run comes back from personalisation with its batch: order VY0200000003 of the sample card plant,
// S/N PRUKAZY-DATA, a run of 1,000 with 1,050 cards ZAKKARTY issued to it at ZK; and the window's boxes.

#include "handles/skschb.h"
#include "handles/sypohb.h"
#include "sample_plant.h"
#include "workflow/actions/state_action.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class PersonalisationReturn : public SamplePlant {
protected:
    const DocumentNumber order{"VY0200000003"};

    void openAtState() {
        user.start([this] {
            StateActionCall call{order, true, "DATIFIKACE"};
            change = RunningChange{.krokstavu = 1};
            call.change = &change;
            result = stateActions().run("STKORVADATA2", call);
        });
    }
    Record header() const {
        Cursor headers = openHeaders(books->unitOf(order));
        headers.seek(order);
        return headers.record();
    }
    /// The serial row of the order's product, as "quantity serial".
    QString productSerial() const {
        QString key;
        for (const Record& line : books->lines(order))
            if (line[skpzhb::hlav] && line[skpzhb::skstr])
                key = line[skpzhb::cislopz];
        for (const Record& row : books->unitOf(order).open(skschb::table, "cislopz").startingWith(order))
            if (QString(row[skschb::cislopz]) == key)
                return row[skschb::mnoz].toString(0) + " " + QString(row[skschb::scislo]).trimmed();
        return {};
    }
    int orders() const {
        int count = 0;
        for (const Record& row : openHeaders(books->unitOf(order)).startingWith(Prefix{QString("VY02")}))
            count += row[sypohb::doklad].text().startsWith(u"VY02") ? 1 : 0;
        return count;
    }

    RunningChange change;
    Value result;
};

TEST_F(PersonalisationReturn, AWholeRunTakesTheBatchIntoTheSerialOfTheOrderAndOfItsProduct) {
    // The run of 1,000 came back whole, the rest box ticked all the same: nothing is split or shrunk; the S/N
    // gets a blank and the batch.
    const int before = orders();
    openAtState();
    for (const char* caption : {"Doba datifikace (v minutách)", "Počet karet ve vráceném nákladu",
                                "Počet vrácených karet", "Zbytek karet zůstal na datifikaci", "ID dávky"})
        user.sees(caption);
    EXPECT_EQ(user.text("rezie"), "0,000");
    EXPECT_EQ(user.text("vrat"), "0");
    EXPECT_FALSE(user.isChecked("zust"));
    EXPECT_EQ(user.text("iddav"), "");
    user.retype("rezie", "30").press("TAB");
    user.check("zust").retype("iddav", "  B9 ").press("TAB");
    user.click("Uložit");
    ASSERT_EQ(outcomeOf(result), ActionOutcome::Write);
    EXPECT_EQ(orders(), before) << "no order is made";
    EXPECT_EQ(header()[sypohb::kssest], 1000);
    EXPECT_EQ(QString(header()[sypohb::vcislo]).trimmed(), "PRUKAZY-DATA B9");
    EXPECT_EQ(productSerial(), "1000 PRUKAZY-DATA B9");
}

TEST_F(PersonalisationReturn, CardsReturnedApartFromTheRunAreNotBookedWhenNoMoreWereIssuedThanTheRun) {
    // The order's card issue cut to its run of 1,000: 30 cards typed as returned apart from the run give no
    // receipt and no missing cards; the minutes alone are booked.
    ASSERT_EQ(QString(books->lines(order).front()[skpzhb::kod]).trimmed(), "ZAKKARTY");
    ASSERT_TRUE(books->edit(order, 0, 1000));
    ASSERT_EQ(books->lines(order).front()[skpzhb::mnoz], 1000);
    const qsizetype before = books->lines(order).size();
    openAtState();
    user.retype("rezie", "30").press("TAB").retype("vrat", "30").press("TAB");
    user.click("Uložit");
    ASSERT_EQ(outcomeOf(result), ActionOutcome::Write);
    QStringList added;
    const std::vector<Record> lines = books->lines(order);
    for (qsizetype at = before; at < qsizetype(lines.size()); ++at)
        added << QString(lines[at][skpzhb::kod]).trimmed();
    EXPECT_THAT(added, testing::UnorderedElementsAre("3-11", "3-01"));
}

TEST_F(PersonalisationReturn, TheBoxesTakeTheirWidthsAndAreTypedOverWhole) {
    openAtState();
    const struct {
        const char* box;
        const char* fits;
        const char* over;
    } cases[] = {{"rezie", "9999,999", "12345"}, {"vrat", "99999999", "123456789"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.box);
        user.retype(each.box, each.over).press("TAB");
        EXPECT_EQ(user.notice(), "Číslo se do pole nevejde.");
        EXPECT_EQ(user.focus(), each.box);
        user.tabTo(each.box).press("CTRL+A").type(each.fits).press("TAB");
        EXPECT_EQ(user.text(each.box), each.fits);
        user.tabTo(each.box).type("7").press("TAB");
        EXPECT_EQ(user.text(each.box).section(',', 0, 0), "7") << "the whole content is selected on entry";
    }
    user.tabTo("nakl").type("999").press("TAB");
    EXPECT_EQ(user.text("nakl"), "999");
    user.click("Zavřít");
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Refuse);
}

} // namespace
} // namespace tavelorn
