// The print shop of the sample card plant, worked by keyboard alone from the menu rows: a pass of the offset
// press over an order's sheets, the sheets it sent to drying put into the dryers, and a slip of its count
// corrected; and a run of the digital press.

#include "handles/skpzhb.h"
#include "handles/vypreb.h"
#include "handles/vytisk.h"
#include "sample_plant.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

class PrintStory : public SamplePlant {
protected:
    PrintStory() : who(session().gaktjmeno) {}

    void saveInShift(const QString& shift) {
        user.tabTo("smena").press(shift);
        user.pressAccessKey("Uložit");
    }

    /// The order's items as "key code quantity total", in the order of their keys.
    QStringList items(const DocumentNumber& order) const {
        QStringList rows;
        for (const Record& item : books->lines(order))
            rows << QString("%1 %2 %3 %4%5")
                        .arg(QString(item[skpzhb::cislopz]).trimmed().mid(12),
                             QString(item[skpzhb::kod]).trimmed(), item[skpzhb::mnoz].toString(3),
                             item[skpzhb::cena].toString(2), item[skpzhb::skstr] ? " příjem" : "");
        return rows;
    }
    /// The order's records as "code quantity", each checked to be booked for the user on the working date.
    QStringList records(const DocumentNumber& order) const {
        QStringList rows;
        for (const Record& row : books->unitOf(order).open(vypreb::table).all()) {
            if (row[vypreb::doklad] != order)
                continue;
            EXPECT_EQ(
                QStringList({row[vypreb::zadaval], row[vypreb::zodpoved], czech::date(row[vypreb::datzada])})
                    .join(' '),
                who + " " + who + " 20.01.2026");
            rows << QString(row[vypreb::stav]).trimmed() + " " + row[vypreb::mnoz].toString(0);
        }
        return rows;
    }
    QStringList runs(const DocumentNumber& order) const {
        QStringList rows;
        for (const Record& row : books->unitOf(order).open(vytisk::table).all()) {
            if (row[vytisk::doklad] != order)
                continue;
            QStringList cells{row[vytisk::stav]};
            for (const Field<Decimal> field : {vytisk::ppocs, vytisk::pkons, vytisk::zpocs, vytisk::zkons,
                                               vytisk::odpad1, vytisk::odpad2, vytisk::lice, vytisk::ruby})
                cells << row[field].toString(0);
            rows << cells.join(' ') + " " + row[vytisk::zadaval];
        }
        return rows;
    }

    QString who;
};

TEST_F(PrintStory, AnOffsetPassIsPrintedDriedAndCorrected) {
    const DocumentNumber order("VY0100000001"); // SPH-DEBET, 3,600 payment cards on PVC
    const QStringList before = items(order);
    openFor({"Tisk ofset"}, "SPH");
    EXPECT_EQ(user.title(), "Spotřeba materiálu v rámci tisku");
    EXPECT_EQ(user.text("doklad"), order.text());
    user.retype("rezie0", "60").retype("ppocs", "1000").retype("pkons", "1210");
    user.retype("zpocs", "500").retype("zkons", "710").retype("podp", "4").retype("proz", "2");
    user.retype("plic", "200").retype("prub", "200").retype("pripr", "10");
    saveInShift("R");
    EXPECT_THAT(records(order), ElementsAre("TI-SULIC 200", "TI-SURUB 200", "TI-DOBA 60", "TI-PRIPR 10",
                                            "TI-LIC 209", "TI-RUB 209", "TI-ODPAD2 2", "TI-ODPAD1 4"));
    EXPECT_THAT(runs(order), ElementsAre("TI 1000 1210 500 710 4 2 200 200 1-" + who));
    // The planned plastics of the press take the sheets, the front less the two-sided waste of a plastic
    // card; the sample plant books no waste.
    QStringList expected = before;
    expected[0] = before[0].section(' ', 0, 0) + " PVC-LIC-076 208.000 208.00";
    expected[1] = before[1].section(' ', 0, 0) + " PVC-RUB-076 210.000 210.00";
    const QStringList after = items(order);
    ASSERT_EQ(after.size(), before.size() + 2);
    EXPECT_EQ(after.mid(0, before.size()), expected);
    EXPECT_EQ(after[before.size()].section(' ', 1), "3-11 1.000 600.00");
    EXPECT_EQ(after[before.size() + 1].section(' ', 1), "3-01 1.000 240.00");
    user.closeWindow();

    openFor({"Sušení šitů"}, "SPH");
    EXPECT_EQ(user.title(), "Sušení potištěných šitů");
    user.retype("sit0", "200").retype("rub0", "200");
    saveInShift("R");
    EXPECT_THAT(records(order).mid(8), ElementsAre("SU-IN-LIC 200", "SU-IN-RUB 200"));
    user.closeWindow();

    // Ten of the fronts sent to drying were spoiled: the count and the plastic are taken back.
    openFor({"Oprava tiskových zápisů"}, "SPH");
    EXPECT_EQ(user.title(), "Oprava tiskových zápisů");
    EXPECT_EQ(user.text("plic1"), "200");
    EXPECT_EQ(user.text("plast01"), "208");
    EXPECT_EQ(user.text("rezie01"), "60");
    user.retype("plic", "-10").press("TAB");
    EXPECT_EQ(user.text("plast0"), "-10");
    saveInShift("O");
    EXPECT_THAT(records(order).mid(10), ElementsAre("TI-SULIC -10"));
    EXPECT_EQ(runs(order).last(), "TI 0 -10 0 0 0 0 -10 0 1-" + who);
    EXPECT_EQ(items(order).last().section(' ', 1), "PVC-LIC-076 10.000 10.00 příjem");
    openFor({"Oprava tiskových zápisů"}, "SPH");
    EXPECT_EQ(user.text("plast01"), "198");
    user.picture(inRunFolder("oprava_tisku_vzorove_firmy.png"));
}

TEST_F(PrintStory, ARunOfTheDigitalPressIssuesItsPlannedPlastic) {
    const DocumentNumber order("VY0100000002"); // DPJ-VYROBA, 1,800 contactless passes
    const QStringList before = items(order);
    openFor({"Tisk INDIGO"}, "DPJ-V");
    EXPECT_EQ(user.title(), "Spotřeba materiálu na tiskárně INDIGO");
    user.retype("rezie0", "30").retype("pkons", "90").retype("podp", "3");
    saveInShift("R");
    EXPECT_THAT(records(order), ElementsAre("TD-LIC 90", "TD-ODPAD1 3", "TD-DOBA 30"));
    EXPECT_THAT(runs(order), ElementsAre("TD 0 90 0 0 3 0 90 0 1-" + who));
    QStringList expected = before;
    expected[0] = before[0].section(' ', 0, 0) + " PVC-POT-LIC 93.000 93.00";
    const QStringList after = items(order);
    ASSERT_EQ(after.size(), before.size() + 2);
    EXPECT_EQ(after.mid(0, before.size()), expected) << "the core plastic is laminated, not printed";
    EXPECT_EQ(after[before.size()].section(' ', 1), "3-11 0.500 300.00");
    EXPECT_EQ(after[before.size() + 1].section(' ', 1), "3-01 0.500 120.00");
    user.picture(inRunFolder("indigo_vzorove_firmy.png"));
}

} // namespace
} // namespace tavelorn
