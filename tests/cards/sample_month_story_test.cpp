// A month of the sample card plant as its people work it: the offset order of the savings bank planned,
// issued into its workshops, printed, tacked and received, and the screen-printed sheets of unit VY05 made
// beside it through the states of the screen shop and received; at the month's end the workshops counted and
// their differences written off into consumption, and the month's overheads spread onto the cards made. Every
// stock and cost figure is worked by hand. The firm is made in January 2027, a year after the sample's month.

#include "cards/card_menu.h"
#include "cards/spreading/overhead_spreading.h"
#include "documents/stock/stock_figures.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skstsc.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/vytisk.h"
#include "platform/files/files.h"
#include "sample_plant.h"
#include "ui/launchers/launchers.h"
#include "workflow/states/state_change.h"

#include <QRegularExpression>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

/// The plant as a user makes it today, in January 2027: the sample's month of January 2026 is the firm's.
class SampleMonth : public SamplePlant {
protected:
    SampleMonth() : SamplePlant(DateTime(Date(2027, 1, 20), 7, 0, 0)) {}

    /// Moves the order on to `state` as a user does in the order's state window; a state that opens a window
    /// leaves the user in it.
    void start(const DocumentNumber& order, const QString& state) {
        user.start([=, this] { written = changeState(books->unitOf(order), order, Value(state), "Novák"); });
    }
    /// The same for a state that opens no window; answers whether it was written.
    bool move(const DocumentNumber& order, const QString& state) {
        start(order, state);
        return written > 0 && books->header(order)[sypohb::stav] == state;
    }

    /// The offset order's plan saved as it stands, its components issued and the order in production.
    void intoProduction() {
        start(offset, "MATERIAL");
        user.click("Uložit");
        ASSERT_TRUE(move(offset, "VYDEJ"));
        ASSERT_TRUE(move(offset, "VYROBA"));
    }

    Decimal onHand(const QString& location, const QString& code) const {
        return stockFigures(books->unitOf(offset), location, code).actual;
    }

    /// The order's live material lines as "code quantity/delivered location>target", the product left out.
    QStringList material(const DocumentNumber& order) const {
        QStringList rows;
        for (const Record& item : books->lines(order)) {
            if (item[skpzhb::hlav] || item[skpzhb::zruseno] || item[skpzhb::typ] != u"SK")
                continue;
            rows << QString("%1 %2/%3 %4>%5%6")
                        .arg(QString(item[skpzhb::kod]).trimmed(), item[skpzhb::mnoz].toString(0),
                             item[skpzhb::dodano].toString(0), QString(item[skpzhb::lokace]).trimmed(),
                             QString(item[skpzhb::cillok]).trimmed(), item[skpzhb::skstr] ? " zpět" : "");
        }
        return rows;
    }

    /// The order's vouchers, which price and post its items, as "code quantity unit-price total".
    QStringList vouchers(const DocumentNumber& order) const {
        QStringList rows;
        for (const Record& voucher : books->unitOf(order).open(skuchb::table, "cislopz").startingWith(order))
            rows << QString("%1 %2 %3 %4")
                        .arg(QString(voucher[skuchb::kod]).trimmed(), voucher[skuchb::mnoz].toString(0),
                             voucher[skuchb::djcena].toString(2), voucher[skuchb::cena].toString(2));
        return rows;
    }

    const DocumentNumber offset{"VY0100000001"};  // SPH-DEBET, 3,600 payment cards printed offset on PVC
    const DocumentNumber checked{"VY0100000007"}; // NAHRADNI-PRUKAZY, 500 passes punched and checked
    int written = 0;
};

// The offset order's plan opens on the offset press, where its plastics wait, and saved as it stands it keeps
// the order's items; the order then goes into production.
TEST_F(SampleMonth, TheOffsetOrdersPlanSavedAsItStandsKeepsItsItemsAndTheOrderGoesIntoProduction) {
    const QStringList before = material(offset);
    start(offset, "MATERIAL");
    EXPECT_EQ(user.title(), "Plánování spotřeby materiálu");
    user.click("Uložit");
    EXPECT_GT(written, 0);
    // The plan's figures come back from the items: 200 sheets a side are 75, the minimum of 3,600 cards at 48
    // a sheet, and 125 beyond it, so the unchanged page writes 200 again. The contact chip goes to the
    // spot-tacking, as every chip of the plan does; nothing else changes and no item is added.
    EXPECT_THAT(material(offset),
                ElementsAre("PVC-LIC-076 200/0 TI>TI", "PVC-RUB-076 200/0 TI>TI", "OVERLAY-LIC 200/0 LA>LA",
                            "OVERLAY-RUB 200/0 LA>LA", "MP-HICO 360/0 LA>LA", "CIP-KONT 3600/0 CI>LA"))
        << "before: " << before.join(", ").toStdString();
    // The components are issued from where the plant keeps them, and the order goes into production.
    EXPECT_TRUE(move(offset, "VYDEJ"));
    EXPECT_TRUE(move(offset, "VYROBA")) << user.notices().join("; ").toStdString();
    EXPECT_EQ(onHand("TI", "PVC-LIC-076"), 800_d) << "1,000 − 200";
    EXPECT_EQ(onHand("CI", "CIP-KONT"), 1400_d) << "5,000 − 3,600";
}

// The plan of the offset order is worked on a screen of 1366 × 768: its window is no taller than the screen
// and its caption stays on it.
TEST_F(SampleMonth, ThePlanningWindowFitsTheScreen) {
    start(offset, "MATERIAL");
    ASSERT_EQ(user.title(), "Plánování spotřeby materiálu");
    EXPECT_EQ(user.pixelsOffScreen(), 0);
    user.click("Zavřít").sees("se nepodařilo změnit").click("OK");
}

// A plastic changed in the plan is a new item, issued from the workshop that keeps it, not from a store that
// holds none of it.
TEST_F(SampleMonth, ANewPlanItemIsIssuedWhereThePlantKeepsItsMaterial) {
    start(offset, "MATERIAL");
    user.retype("pplast", "PVC-RUB-076").press("TAB");
    user.click("Uložit");
    EXPECT_GT(written, 0);
    const QStringList lines = material(offset);
    ASSERT_EQ(lines.size(), 6) << lines.join(", ").toStdString();
    // The old front is cancelled (left out here); the new one, which now has the back's sheets too, 200 and
    // 200, waits at TI, where 1,000 are.
    EXPECT_EQ(lines.last(), "PVC-RUB-076 400/0 TI>TI");
}

// The components issued by the state are the first part of what the press consumes: the print window issues
// only what it used beyond them, so each sheet leaves stock once.
TEST_F(SampleMonth, ThePressIssuesOnlyWhatItUsedBeyondWhatTheStateIssued) {
    intoProduction();
    start(offset, "TISK");
    EXPECT_EQ(user.title(), "Spotřeba materiálu v rámci tisku");
    user.retype("rezie0", "60").retype("ppocs", "1000").retype("pkons", "1210");
    user.retype("zpocs", "500").retype("zkons", "710").retype("podp", "4").retype("proz", "2");
    user.retype("plic", "200").retype("prub", "200").retype("pripr", "10");
    user.tabTo("smena").press("R");
    user.pressAccessKey("Uložit");
    EXPECT_GT(written, 0);
    // Worked by hand: the front counter ran 1,000 to 1,210 and the back 500 to 710, 210 sheets a side; the
    // front's two sheets of two-sided waste are no plastic of a card, so the front used 208 and the back 210.
    // The state issued 200 of each: the press issues 8 and 10 more, and TI keeps 1,000 − 208 = 792 and
    // 1,000 − 210 = 790.
    EXPECT_EQ(onHand("TI", "PVC-LIC-076"), 792_d);
    EXPECT_EQ(onHand("TI", "PVC-RUB-076"), 790_d);
    const QStringList lines = material(offset);
    EXPECT_EQ(lines.filter("PVC-").join(", "),
              "PVC-LIC-076 200/200 TI>TI, PVC-RUB-076 200/200 TI>TI, PVC-LIC-076 8/8 TI>TI, "
              "PVC-RUB-076 10/10 TI>TI");
}

// A run that its workshop cannot supply is not saved as done: the issue would wait at the workshop, permitted
// and never delivered, and the order would stand before HOTOVO with no way on. The user is told what is short
// where, nothing of the run is written, and the window keeps what was typed.
TEST_F(SampleMonth, APressRunBeyondTheSheetsAtThePressWritesNothingAndKeepsWhatWasTyped) {
    intoProduction();
    const QStringList lines = detailedItems(offset);
    written = 0;
    start(offset, "TISK");
    // The end counter typed 2210 for 1210: 1,210 fronts less the 2 of two-sided waste are 1,208, of which the
    // state issued 200; 1,008 more would leave TI, which has 1,000 − 200 = 800: 208 are short.
    user.retype("rezie0", "60").retype("ppocs", "1000").retype("pkons", "2210");
    user.retype("zpocs", "500").retype("zkons", "710").retype("podp", "4").retype("proz", "2");
    user.retype("plic", "200").retype("prub", "200").retype("pripr", "10");
    user.tabTo("smena").press("R");
    user.pressAccessKey("Uložit");
    user.sees("nic z něj zapsáno nebylo")
        .sees("Nepodařilo se vydat TI PVC-LIC-076: Na lokaci TI je jen 800, chybí 208.");
    user.click("OK");
    EXPECT_EQ(written, 0);
    EXPECT_EQ(user.text("pkons"), "2210");
    EXPECT_EQ(user.text("plic"), "200");
    EXPECT_EQ(detailedItems(offset), lines);
    EXPECT_THAT(records(offset), ElementsAre());
    EXPECT_EQ(books->unitOf(offset).open(vytisk::table).all().records().size(), 0u) << "no print run";
    EXPECT_EQ(onHand("TI", "PVC-LIC-076"), 800_d);
    EXPECT_EQ(onHand("TI", "PVC-RUB-076"), 800_d);

    // The counter mended, the run is saved once: 8 and 10 sheets more leave TI (as in the press's case
    // above).
    user.retype("pkons", "1210").pressAccessKey("Uložit");
    EXPECT_GT(written, 0);
    EXPECT_EQ(onHand("TI", "PVC-LIC-076"), 792_d);
    EXPECT_EQ(onHand("TI", "PVC-RUB-076"), 790_d);
    EXPECT_EQ(books->unitOf(offset).open(vytisk::table).all().records().size(), 1u);
}

TEST_F(SampleMonth, AScreenRunBeyondTheFrontsAtTheScreenShopWritesNothingAndKeepsWhatWasTyped) {
    const DocumentNumber sheets("VY0500000001");
    grant("ZAPISSITO"); // the screen issues the plastic that it prints on
    start(sheets, "MATERIAL");
    user.click("Uložit");
    ASSERT_TRUE(move(sheets, "VYDEJ"));
    ASSERT_TRUE(move(sheets, "VYROBA"));
    start(sheets, "TISK");
    user.retype("plic", "200").retype("proz", "3").retype("rezie0", "60");
    user.click("barvabtn").click("Vybrat").tabTo("smena").press("R");
    user.pressAccessKey("Uložit");
    ASSERT_GT(written, 0);
    const QStringList lines = detailedItems(sheets);
    const QStringList done = records(sheets);
    const Decimal run = books->header(sheets)[sypohb::kssest];

    // The first run used the state's 200 fronts; a second run of 150 would issue 150 more from SI, which has
    // 300 − 200 = 100 left: 50 are short.
    user.chooseByKeys(cardMenu({"Sítotisk"}));
    choose("SITY");
    user.retype("plic", "150").retype("rezie0", "20");
    user.click("barvabtn").click("Vybrat").tabTo("smena").press("R");
    user.pressAccessKey("Uložit");
    user.sees("Nepodařilo se vydat SI PVC-LIC-076: Na lokaci SI je jen 100, chybí 50.");
    user.picture(inRunFolder("sito_nedostatek.png"));
    user.click("OK");
    EXPECT_EQ(user.text("plic"), "150");
    EXPECT_EQ(user.text("doklad"), sheets.text());
    EXPECT_EQ(detailedItems(sheets), lines);
    EXPECT_EQ(records(sheets), done);
    EXPECT_EQ(books->header(sheets)[sypohb::kssest], run);
    EXPECT_EQ(onHand("SI", "PVC-LIC-076"), 100_d);

    // The 100 that are there are saved, and issued.
    user.retype("plic", "100").pressAccessKey("Uložit");
    EXPECT_EQ(onHand("SI", "PVC-LIC-076"), 0_d);
    EXPECT_THAT(material(sheets), ElementsAre("PVC-LIC-076 200/200 SI>SI", "PVC-LIC-076 100/100 SI>SI"));
    user.click("Zavřít");
    EXPECT_TRUE(move(sheets, "HOTOVO")) << user.notices().join("; ").toStdString();
}

// The register of the production orders shows each of the sample's orders by its number and its product, as
// it shows an order made by hand: the number's serial, whose year the sample leaves zero, and the name of the
// product's stock card.
TEST_F(SampleMonth, TheRegisterShowsTheSamplesOrdersByNumberAndProduct) {
    user.start([] { GENMODUL("VY"); });
    const QStringList numbers = user.column("doklady", "Číslo"), products = user.column("doklady", "Výrobek"),
                      names = user.column("doklady", "Název výrobku");
    QStringList sorted = numbers;
    std::ranges::sort(sorted);
    EXPECT_EQ(sorted, (QStringList{"1", "2", "3", "4", "5", "6", "7"})) << "the orders VY0100000001 to …07";
    const qsizetype first = numbers.indexOf("1");
    ASSERT_GE(first, 0);
    EXPECT_EQ(products[first], "KPDEBE1000");
    EXPECT_EQ(names[first], "Platební karta s čipem a magnetickou páskou");
    EXPECT_EQ(names.count(""), 0) << names.join(", ").toStdString();
    user.closeWindow();
}

// A new user runs the month-end spreading on the sample's own month and sees it work.
TEST_F(SampleMonth, TheSamplesOwnMonthHasOverheadsToSpreadOntoItsCards) {
    user.chooseByKeys(cardMenu({"Nástroje skladu", "Rozpouštění nákladů na kartu"}));
    user.type("oddata", "01.01.2027").type("dodata", "31.01.2027");
    user.click("Provést");
    // Worked by hand: the accountant's document of 31 January costs the production centre 02 24,000, the
    // administration 12,000 and the sales 6,000. The only cards of the month are the 480 first-quality
    // replacement passes checked on 13 January, each weighing 1 as a card of VY01, carried by centre 02:
    // 24,000 / 480 = 50 a card of production overhead (3-02), and the other pools by the same 24,000 of it:
    // 12,000 / 24,000 × 50 = 25 of administration (3-04) and 6,000 / 24,000 × 50 = 12.5 of sales (3-03).
    QStringList rows;
    for (const Record& line : books->lines(checked)) {
        if (line[skpzhb::typ] == u"VK")
            rows << QString("%1 %2 %3 %4 %5")
                        .arg(QString(line[skpzhb::kod]).trimmed(), czech::date(line[skpzhb::datusk]),
                             line[skpzhb::mnoz].toString(0), line[skpzhb::djcena].toString(3),
                             line[skpzhb::cena].toString(2));
    }
    EXPECT_THAT(rows, ElementsAre("3-02 13.01.2027 480 50.000 24000.00", "3-03 13.01.2027 480 12.500 6000.00",
                                  "3-04 13.01.2027 480 25.000 12000.00"))
        << readText(overheadReportFile()).toStdString();
}

// The transport company's passes, walked as the sample's README has them from the list of production orders:
// their plan opens on the workplaces where their plastics wait, the digital press's front at TD and the
// spot-tacking's core at LA, so that every plastic is planned, issued and consumed once; the print goes to
// the digital press, and the output check takes the good passes in as their card item under the order's S/N.
// At the month's end its overheads are spread onto them, and the finished run comes into the card stock under
// its job, carrying the material that stayed on the order and every overhead booked on it.
TEST_F(SampleMonth, TheDigitalPassesUseEachPlasticOnceAndTheirCardsComeInUnderTheirItem) {
    const DocumentNumber passes("VY0100000002");
    start(passes, "MATERIAL");
    EXPECT_EQ(user.title(), "Plánování spotřeby materiálu");
    // The printable front is the plan's other plastic, found at TD where the digital press draws it; the
    // core at LA, where the spot-tacking draws it: 1,800 passes at 48 a sheet are 37.5 sheets, 38 whole, and
    // the 100 planned are 38 and 62 more.
    EXPECT_EQ(user.text("pop"), "PVC-POT-LIC");
    EXPECT_EQ(user.text("zplast"), "PVC-JADRO");
    EXPECT_EQ(user.text("zplast1"), "38");
    EXPECT_EQ(user.text("zplast2"), "62");
    user.click("Uložit");
    ASSERT_GT(written, 0);
    EXPECT_THAT(material(passes),
                ElementsAre("PVC-POT-LIC 100/0 TD>TD", "PVC-JADRO 100/0 LA>LA", "OVERLAY-LIC 100/0 LA>LA",
                            "OVERLAY-RUB 100/0 LA>LA", "CIP-BEZK 1800/0 LA>LA"))
        << "no second line of a plastic";

    // The state issues the five planned lines where they wait: 100 × 22.40 + 100 × 14.20 + 2 × 100 × 6.80
    // + 1,800 × 9.60 = 2,240 + 1,420 + 1,360 + 17,280 = 22,300.
    ASSERT_TRUE(move(passes, "VYDEJ"));
    ASSERT_TRUE(move(passes, "VYROBA")) << user.notices().join("; ").toStdString();
    EXPECT_THAT(vouchers(passes), ElementsAre("PVC-POT-LIC 100 22.40 2240.00", "PVC-JADRO 100 14.20 1420.00",
                                              "OVERLAY-LIC 100 6.80 680.00", "OVERLAY-RUB 100 6.80 680.00",
                                              "CIP-BEZK 1800 9.60 17280.00"));
    EXPECT_EQ(onHand("TD", "PVC-POT-LIC"), 400_d) << "500 − 100";
    EXPECT_EQ(onHand("LA", "PVC-JADRO"), 400_d) << "500 − 100";

    // The print of a digitally printed order is the digital press's: 38 good fronts and 2 of one-sided waste
    // take 40 of the 100 issued, and the 60 left go back to TD: 500 − 40 = 460.
    start(passes, "TISK");
    EXPECT_EQ(user.title(), "Spotřeba materiálu na tiskárně INDIGO");
    user.retype("rezie0", "30").retype("pkons", "38").retype("podp", "2");
    user.tabTo("smena").press("R");
    user.pressAccessKey("Uložit");
    ASSERT_GT(written, 0) << user.notices().join("; ").toStdString();
    EXPECT_EQ(onHand("TD", "PVC-POT-LIC"), 460_d);

    // 38 sheets tacked take 38 cores and an overlay a side each of the 100 issued; 62 of each go back to LA.
    start(passes, "BODOVANI");
    EXPECT_EQ(user.title(), "Spotřeba v rámci bodování");
    user.retype("sit0", "38").press("TAB");
    EXPECT_EQ(user.text("pover0"), "38");
    EXPECT_EQ(user.text("zover0"), "38");
    user.retype("rezie0", "30");
    user.pressAccessKey("Uložit");
    ASSERT_GT(written, 0) << user.notices().join("; ").toStdString();
    EXPECT_EQ(onHand("LA", "PVC-JADRO"), 462_d) << "500 − 38";
    EXPECT_EQ(onHand("LA", "OVERLAY-LIC"), 762_d) << "800 − 38";
    EXPECT_EQ(onHand("LA", "OVERLAY-RUB"), 762_d) << "800 − 38";

    // The passes punched out of the tacked sheets.
    start(passes, "VYSEK");
    EXPECT_EQ(user.title(), "Výsek");
    user.type("vysk", "1800").type("rezie0", "30").pick("smena", "R").click("Uložit");
    ASSERT_GT(written, 0) << user.notices().join("; ").toStdString();

    // The output check takes the 640 good passes in as the item that their product KPPRUK0000 names,
    // TPPRUK0000, under the order's S/N, and the 5 rejected as overproduction for repair.
    user.chooseByKeys(cardMenu({"Zakázky, plánování a expedice", "Výstupní kontrola"}));
    choose("DPJ-V");
    user.retype("kart1", "640").retype("kartv", "5");
    user.pressAccessKey("Uložit").sees("Není zadáno množství karet k expedici.").click("OK");
    user.sees("Je třeba zadat typ směny.").click("OK");
    user.tabTo("smena").press("R");
    user.pressAccessKey("Uložit").sees("Chcete pokračovat?").click("OK");
    QStringList serials;
    for (const Record& row : books->unitOf(passes).open(skschb::table, "cislopz").startingWith(passes))
        serials << QString("%1 %2 %3 %4")
                       .arg(QString(row[skschb::kod]).trimmed(), row[skschb::mnoz].toString(0),
                            QString(row[skschb::lokace]).trimmed(), QString(row[skschb::scislo]).trimmed());
    EXPECT_THAT(serials,
                ElementsAre("KPPRUK0000 1800 S1 DPJ-VYROBA", "TPPRUK0000 640 01 DPJ-VYROBA(07.01.2027)",
                            "NADPRODUKCEO 5 01 DPJ-VYROBA(07.01.2027)"));
    EXPECT_EQ(onHand("01", "TPPRUK0000"), 640_d);

    // Each plastic left stock once, for what was used: the state's 100 less what came back, 60 fronts at
    // 22.40 = 1,344.00, 62 cores at 14.20 = 880.40 and 62 overlays a side at 6.80 = 421.60.
    const QStringList plastics = vouchers(passes).filter(QRegularExpression("^(PVC|OVERLAY)"));
    EXPECT_THAT(plastics, ElementsAre("PVC-POT-LIC 100 22.40 2240.00", "PVC-JADRO 100 14.20 1420.00",
                                      "OVERLAY-LIC 100 6.80 680.00", "OVERLAY-RUB 100 6.80 680.00",
                                      "PVC-POT-LIC 60 22.40 1344.00", "OVERLAY-LIC 62 6.80 421.60",
                                      "OVERLAY-RUB 62 6.80 421.60", "PVC-JADRO 62 14.20 880.40"));
    EXPECT_THAT(material(passes).filter(" zpět"),
                IsSupersetOf({"PVC-POT-LIC 60/60 TD>TD zpět", "PVC-JADRO 62/62 LA>LA zpět",
                              "OVERLAY-LIC 62/62 LA>LA zpět", "OVERLAY-RUB 62/62 LA>LA zpět",
                              "TPPRUK0000 640/640 01>01 zpět"}));

    // The month's overheads spread onto the cards that the output check took.
    user.chooseByKeys(cardMenu({"Nástroje skladu", "Rozpouštění nákladů na kartu"}));
    user.type("oddata", "01.01.2027").type("dodata", "31.01.2027");
    user.click("Provést");
    // Worked by hand: the month's 24,000 of production overheads go onto its first-quality cards, the 480
    // replacement passes of 13 January and these 640, 1,120 cards of VY01 weighing 1 each and carried by
    // centre 02: 24,000 / 1,120 = 21.428571… a card; administration 12,000 and sales 6,000 by the same
    // 24,000 of it, 10.714285… and 5.357142… a card. The passes' 640 carry 13,714.29, 6,857.14 and 3,428.57,
    // which is 640 / 1,120 × 42,000 = 24,000.00 together.
    EXPECT_THAT(vouchers(passes).filter(QRegularExpression("^3-0[234] ")),
                ElementsAre("3-02 640 21.43 13714.29", "3-03 640 5.36 3428.57", "3-04 640 10.71 6857.14"));

    // Finished, the passes come into the card stock S1 under their job, carrying what the order cost. Worked
    // by hand: the state issued 22,300.00 of material (above), and what went back is 1,344.00 of fronts,
    // 880.40 of cores, 2 × 421.60 of overlays and 1,800 − 38 × 18 = 1,116 chips at 9.60 = 10,713.60,
    // 13,781.20 in all; the 640 checked cards and the 5 rejected came in at nothing. So 22,300.00 − 13,781.20
    // = 8,518.80 of material. The machine time at 600 an hour of production and 240 of administration: the
    // print's 30 minutes, 300 + 120; the tacking's 30 minutes at LA and its 38 sheets as 38 minutes at the
    // press L1, 300 + 120 + 380 + 152; the punching's 30 minutes, 300 + 120: 1,792.00. With the 24,000.00
    // spread the 1,800 passes cost 8,518.80 + 1,792.00 + 24,000.00 = 34,310.80, 19.06 a pass.
    for (const char* state : {"HOTOVO", "EXPEDICE", "PREDANO"})
        EXPECT_TRUE(move(passes, state)) << state << ": " << user.notices().join("; ").toStdString();
    EXPECT_THAT(vouchers(passes).filter("KPPRUK0000"), ElementsAre("KPPRUK0000 1800 19.06 34310.80"));
    EXPECT_EQ(onHand("S1", "KPPRUK0000"), 1800_d);
    Cursor held = books->unitOf(passes).open(skstsc::table, "lcislo");
    ASSERT_TRUE(held.seek(QString("S1"), QString("KPPRUK0000"), QString("DPJ-VYROBA")));
    EXPECT_EQ(held[skstsc::stav], 1800_d);
    // Each plastic still left stock once.
    EXPECT_EQ(onHand("TD", "PVC-POT-LIC"), 460_d);
    EXPECT_EQ(onHand("LA", "PVC-JADRO"), 462_d);
}

// A plan that finds the order's planned plastics at other workplaces than its own says so as it opens, for
// its save would plan them a second time; a print that finds no planned line at its press says so after the
// save, for nothing issued in advance was drawn on.
TEST_F(SampleMonth, PlanAndPressSayWhenThePlannedLinesStandElsewhere) {
    const DocumentNumber passes("VY0100000002");
    Cursor headers = openHeaders(books->unitOf(passes));
    ASSERT_TRUE(headers.seek(passes));
    headers.update({{sypohb::porident, 0}, {sypohb::lident, 0}}); // the plan then proposes the screen, SI
    start(passes, "MATERIAL");
    user.sees("Plánované řádky stojí jinde")
        .sees("PVC-POT-LIC TD → SI")
        .sees("PVC-JADRO LA → SI")
        .click("OK");
    EXPECT_EQ(user.title(), "Plánování spotřeby materiálu");
    user.click("Zavřít").sees("se nepodařilo změnit").click("OK");

    // The offset press prints the passes, whose front waits at TD: its save issues nothing and says so.
    headers.update({{sypohb::porident, 414}, {sypohb::lident, 310}});
    start(passes, "MATERIAL");
    user.click("Uložit");
    ASSERT_TRUE(move(passes, "VYDEJ"));
    ASSERT_TRUE(move(passes, "VYROBA"));
    user.chooseByKeys(cardMenu({"Tisk", "Tisk ofset"}));
    choose("DPJ-V");
    user.retype("rezie0", "30").retype("ppocs", "0").retype("pkons", "40");
    user.tabTo("smena").press("R");
    user.pressAccessKey("Uložit").sees("nedostatečné množství potištěných plastů").click("OK");
    user.sees("příkaz nemá na lokaci TI plánovaný řádek PVC-POT-LIC").click("OK");
    EXPECT_EQ(onHand("TD", "PVC-POT-LIC"), 400_d) << "the 100 issued stay issued";
}

// The month walked whole: the offset order from its entry to its hand-over through the windows its states
// open, the screen-printed sheets of VY05 beside it through those of their own, the offset press counted at
// the month's end and the month's overheads spread onto the cards made.
TEST_F(SampleMonth, TheOffsetAndTheScreenOrdersRunTheirMonth) {
    // The plan saved as it stands; the state issues every planned line from the workshop that keeps it:
    // 200 + 200 plastic sheets at TI, 200 + 200 overlays and 360 m of tape at LA and 3,600 chips at CI.
    intoProduction();
    EXPECT_EQ(onHand("LA", "OVERLAY-LIC"), 600_d) << "800 − 200";
    EXPECT_EQ(onHand("LA", "MP-HICO"), 640_d) << "1,000 − 360";

    // The press used 208 fronts and 210 backs (as in the press's own case above): 8 and 10 more leave TI.
    start(offset, "TISK");
    user.retype("rezie0", "60").retype("ppocs", "1000").retype("pkons", "1210");
    user.retype("zpocs", "500").retype("zkons", "710").retype("podp", "4").retype("proz", "2");
    user.retype("plic", "200").retype("prub", "200").retype("pripr", "10");
    user.tabTo("smena").press("R");
    user.pressAccessKey("Uložit");
    ASSERT_GT(written, 0);
    EXPECT_EQ(onHand("TI", "PVC-LIC-076"), 792_d);
    EXPECT_EQ(onHand("TI", "PVC-RUB-076"), 790_d);

    // 200 sheets tacked take an overlay sheet a side each and the tape of the run, just what was issued.
    start(offset, "BODOVANI");
    EXPECT_EQ(user.title(), "Spotřeba v rámci bodování");
    user.retype("sit0", "200").press("TAB");
    EXPECT_EQ(user.text("pover0"), "200");
    EXPECT_EQ(user.text("zover0"), "200");
    EXPECT_EQ(user.text("mp0"), "360,000");
    user.retype("rezie0", "30");
    user.pressAccessKey("Uložit");
    ASSERT_GT(written, 0);
    EXPECT_EQ(onHand("LA", "OVERLAY-LIC"), 600_d) << "nothing leaves a second time";
    EXPECT_EQ(onHand("LA", "OVERLAY-RUB"), 600_d);
    EXPECT_EQ(onHand("LA", "MP-HICO"), 640_d);

    start(offset, "VYSEK");
    EXPECT_EQ(user.title(), "Výsek");
    user.type("vysk", "3600").type("rezie0", "30").pick("smena", "R").click("Uložit");
    ASSERT_GT(written, 0);
    // An order that is not personalised in batches goes past the batch states: from the punching straight on.
    for (const char* state : {"HOTOVO", "EXPEDICE", "PREDANO"})
        EXPECT_TRUE(move(offset, state)) << state << ": " << user.notices().join("; ").toStdString();
    EXPECT_EQ(onHand("S1", "KPDEBE1000"), 3600_d) << "the run received as the order was handed over";
    // Each material left once: the state's 200 and the press's 8 and 10; the rest as the state issued it.
    EXPECT_THAT(material(offset),
                ElementsAre("PVC-LIC-076 200/200 TI>TI", "PVC-RUB-076 200/200 TI>TI",
                            "OVERLAY-LIC 200/200 LA>LA", "OVERLAY-RUB 200/200 LA>LA", "MP-HICO 360/360 LA>LA",
                            "CIP-KONT 3600/3600 CI>LA", "PVC-LIC-076 8/8 TI>TI", "PVC-RUB-076 10/10 TI>TI"));

    // The screen-printed sheets: the state issues the 200 planned fronts from the screen shop's 300, and the
    // screen, which printed 200 good fronts, takes no more of them.
    const DocumentNumber sheets("VY0500000001");
    start(sheets, "MATERIAL");
    EXPECT_EQ(user.title(), "Plánování spotřeby materiálu");
    user.click("Uložit");
    EXPECT_TRUE(move(sheets, "VYDEJ"));
    EXPECT_TRUE(move(sheets, "VYROBA"));
    EXPECT_EQ(onHand("SI", "PVC-LIC-076"), 100_d);
    start(sheets, "TISK");
    EXPECT_EQ(user.title(), "Spotřeba materiálu v rámci sita");
    EXPECT_EQ(user.text("doklad"), sheets.text());
    user.retype("plic", "200").retype("proz", "3").retype("rezie0", "60");
    user.click("barvabtn").click("Vybrat");
    user.tabTo("smena").press("R");
    user.pressAccessKey("Uložit");
    ASSERT_GT(written, 0);
    EXPECT_EQ(onHand("SI", "PVC-LIC-076"), 100_d);
    EXPECT_THAT(material(sheets), ElementsAre("PVC-LIC-076 200/200 SI>SI"));
    // Received and handed over: the screen window has moved the product line to where the sheets were
    // printed, so the 200 sheets come into stock at SI, beside the plastic, for the cards that use them.
    // Worked by hand: the 200 fronts issued from the opening layer at 18.50 are 3,700; the 60 minutes of the
    // run are an hour of production overhead at 600 and one of administration at 240; the sheets cost
    // 3,700 + 600 + 240 = 4,540, or 22.70 a sheet.
    for (const char* state : {"HOTOVO", "PREDANO"})
        EXPECT_TRUE(move(sheets, state)) << state << ": " << user.notices().join("; ").toStdString();
    EXPECT_EQ(onHand("SI", "SIT-DEBET"), 200_d);
    EXPECT_THAT(vouchers(sheets), ElementsAre("PVC-LIC-076 200 18.50 3700.00", "SIT-DEBET 200 22.70 4540.00",
                                              "3-11 1 600.00 600.00", "3-01 1 240.00 240.00"));

    // At the month's count the offset press finds 790 fronts of the 792 in its books: 2 go into consumption,
    // at 1 a sheet as the write-off prices a shortfall; everything else is as the books have it.
    user.chooseByKeys(cardMenu({"Nástroje skladu", "Inventurní odpis do spotřeby"}));
    user.type("lokace", "TI").press("TAB");
    const QStringList codes = user.column("bcmy", "Kód");
    const QStringList book = user.column("bcmy", "Stav");
    EXPECT_THAT(codes, ElementsAre("BARVA-C", "BARVA-K", "BARVA-M", "BARVA-Y", "ODPADPLAST1", "PVC-LIC-076",
                                   "PVC-RUB-076"));
    for (int row = 0; row < codes.size(); ++row) {
        const QString counted = codes[row] == u"PVC-LIC-076" ? QString("790") : book[row];
        user.clickCell("bcmy", row, "Skutečnost").press("CTRL+A").type(counted).press("ENTER");
    }
    user.click("Provést");
    EXPECT_EQ(onHand("TI", "PVC-LIC-076"), 790_d);
    EXPECT_EQ(onHand("TI", "PVC-RUB-076"), 790_d);
    EXPECT_EQ(onHand("TI", "BARVA-K"), 8_d) << "counted as the books hold it";

    // The month's overheads, 24,000 of production, 12,000 of administration and 6,000 of sales, go onto its
    // only first-quality cards, the 480 replacement passes, as the sample's own month has them (above).
    user.chooseByKeys(cardMenu({"Nástroje skladu", "Rozpouštění nákladů na kartu"}));
    user.type("oddata", "01.01.2027").type("dodata", "31.01.2027");
    user.click("Provést");
    EXPECT_THAT(readText(overheadReportFile()).toStdString(),
                testing::HasSubstr("VR 24000; SPR 12000; OBCH 6000; MZDY 0"));
}

} // namespace
} // namespace tavelorn
