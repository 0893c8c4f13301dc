// The shop floor of the sample card plant books what its operations consume, worked by keyboard alone: each
// window from its menu row, the order found by the start of its S/N, the figures entered and saved. The payment
// cards are printed and get their hologram and signature panel, their overlay its magnetic tape, and the
// half product its screen print; the passes are spot-tacked, and the loyalty cards take cards kept in stock.
//
// The prices are the sample's: overhead 3-11 at 600 and 3-01 at 240 an hour; at CI holograms at 1.20 and the
// signature panel foil at 35 a metre, at LA the overlay at 6.80, the tape at 1.90 a metre and the core at 14.20.

#include "handles/sypohb.h"
#include "cards/card_menu.h"
#include "sample_plant.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

class ConsumptionStory : public SamplePlant {
protected:
    ConsumptionStory() : SamplePlant(DateTime(Date(2026, 1, 22), 6, 0, 0)) {}

    /// Opens the window from its row under Sklad, Výroba karet and takes the order by the start of its S/N.
    void open(const QStringList& rows, const QString& title, const QString& serial) { openFor(rows, title, serial); }

    /// The order's items as "code location quantity permitted-or-delivered total", the receipts marked.
    QStringList stockLines(const DocumentNumber& order) const {
        QStringList rows;
        for (const Record& item : books->lines(order))
            rows << QString("%1 %2 %3 %4 %5%6")
                        .arg(QString(item[skpzhb::kod]).trimmed(), QString(item[skpzhb::lokace]).trimmed(),
                             item[skpzhb::mnoz].toString(3),
                             (item[skpzhb::mnpovo] + item[skpzhb::dodano]).toString(3),
                             item[skpzhb::cena].toString(2), item[skpzhb::skstr] ? " příjem" : "");
        return rows;
    }
    /// The lines added since `before`, which stay as they were.
    QStringList addedTo(const DocumentNumber& order, const QStringList& before) const {
        const QStringList now = stockLines(order);
        EXPECT_EQ(now.mid(0, before.size()), before) << order.text() << ": the lines it had stay";
        return now.mid(before.size());
    }
    Decimal run(const DocumentNumber& order) const {
        Cursor headers = openHeaders(books->unitOf(order));
        return headers.seek(order) ? Decimal(headers[sypohb::kssest]) : Decimal(-1);
    }
};

TEST_F(ConsumptionStory, ThePaymentCardsArePrintedAndStampedAndTheHalfProductsTapedAndScreenPrinted) {
    const DocumentNumber debit("VY0100000001"), overlay("VY0500000002"), sheets("VY0500000001");
    const QStringList debitLines = stockLines(debit), overlayLines = stockLines(overlay),
                      sheetLines = stockLines(sheets);
    grant("ZAPISODPAD");
    grant("ZAPISSITO");

    open({"Tiskárna"}, "Tiskárna", "SPH");
    EXPECT_EQ(user.text("doklad"), debit.text());
    saveWith({{"vysk", "500"}, {"rub", "480"}, {"nevysk", "2"}, {"zrub", "1"}, {"rezie0", "30"}, {"pripr", "6"}},
          "R");
    user.pressAccessKey("Zavřít");

    open({"Montáž ofsetových desek"}, "Spořeba v rámci montáže", "SPH");
    saveWith({{"rezie0", "45"}, {"pripr", "5"}}, "O");
    user.sees("Na skladě nejsou žádné ofsetové desky.").click("OK");
    user.sees("Není zadána spotřeba ofsetových desek.").click("OK");
    user.pressAccessKey("Zavřít");

    open({"Hotstamp"}, "Hotstamp", "SPH");
    EXPECT_EQ(user.text("kovol"), "HOLO-SPH");
    EXPECT_EQ(user.text("kovor"), "PODPIS-FOLIE");
    saveWith({{"sit0", "3500"}, {"podp", "10"}, {"odpc", "20"}, {"odpp", "15"}, {"rezie0", "120"}}, "O");
    user.pressAccessKey("Zavřít");

    open({"Pokládání magnetické pásky"}, "Pokládání magnetické pásky", "MP-");
    EXPECT_EQ(user.text("doklad"), overlay.text());
    saveWith({{"sit0", "180"}, {"podp", "6"}, {"odpc", "3"}, {"rezie0", "50"}, {"pripr", "10"}}, "N");
    user.pressAccessKey("Zavřít");

    open({"Sítotisk"}, "Spotřeba materiálu v rámci sita", "SITY");
    EXPECT_EQ(user.text("doklad"), sheets.text());
    saveWith({{"plic", "150"}, {"proz", "3"}, {"podp", "5"}, {"rezie0", "20"}, {"barva", "04-STRIBRNA"}}, "R");
    user.pressAccessKey("Zavřít");

    EXPECT_THAT(records(debit),
                ElementsAre("TI-SITL 500" + by("R"), "TI-ODPADL 2" + by("R"), "TI-SITR 480" + by("R"),
                            "TI-CISTER 1" + by("R"), "TI-DOBA 30" + by("R"), "TI-PRIPR 6" + by("R"),
                            "MO-DOBA 45" + by("O"), "MO-PRIPR 5" + by("O"), "HS-KARTY 3500" + by("O"),
                            "HS-ODPADK 10" + by("O"), "HS-ODPADH 20" + by("O"), "HS-ODPADP 15" + by("O"),
                            "HS-DOBA 120" + by("O")));
    // Half an hour of the press and three quarters of the assembly, each at both overheads; 3,520 holograms,
    // a card and a destroyed one each, and 3,515 × 0.013 m of foil.
    EXPECT_THAT(addedTo(debit, debitLines),
                ElementsAre("3-11 TI 0.500 0.500 300.00", "3-01 TI 0.500 0.500 120.00",
                            "3-11 MO 0.750 0.750 450.00", "3-01 MO 0.750 0.750 180.00",
                            "HOLO-SPH CI 3520.000 3520.000 4224.00", "PODPIS-FOLIE CI 45.695 45.695 1599.33"));
    EXPECT_EQ(run(debit), Decimal(3600)) << "a card order keeps its run";

    EXPECT_THAT(records(overlay), ElementsAre("PM-DOBRE 180" + by("N"), "PM-ODPADOV 6" + by("N"),
                                              "PM-ODPADMP 3" + by("N"), "PM-DOBA 50" + by("N"),
                                              "PM-PRIPR 10" + by("N")));
    // 186 overlays; 180 × 4.695984 + 3 = 848.27712 m of tape; the half product is the 180 laid.
    const QStringList taped = addedTo(overlay, overlayLines.mid(0, 2));
    EXPECT_THAT(taped, ElementsAre("OVERLAY-MP LA 180.000 180.000 0.00 příjem",
                                   "OVERLAY-LIC LA 186.000 186.000 1264.80", "MP-HICO LA 848.277 848.277 1611.73"));
    EXPECT_EQ(run(overlay), Decimal(180));

    EXPECT_THAT(records(sheets), ElementsAre("SI-SITL S 150" + by("R"), "SI-ODPADL S 3" + by("R"),
                                             "SI-ODPADR S 5" + by("R"), "SI-DOBA S 20" + by("R")));
    // The planned plastic is the 150 fronts printed at the plan's price, and the half product the 150 sheets;
    // a third of an hour at both overheads; of the destroyed sheets the back's 5 less the front's 3 come back
    // as one-sided waste, the front's 3 as two-sided, with no one-sided waste free at SI to give out.
    EXPECT_THAT(stockLines(sheets),
                ElementsAre("PVC-LIC-076 SI 150.000 150.000 150.00", "SIT-DEBET SI 150.000 150.000 0.00 příjem",
                            "3-11 SI 0.333 0.333 200.00", "3-01 SI 0.333 0.333 80.00",
                            "ODPADPLAST1 SI 2.000 2.000 2.00 příjem", "ODPADPLAST2 SI 3.000 3.000 3.00 příjem"));
    EXPECT_EQ(sheetLines.size(), 2);
    EXPECT_EQ(run(sheets), Decimal(150));
}

TEST_F(ConsumptionStory, ThePassesAreTackedAndTheLoyaltyCardsTakeCardsKeptInStock) {
    const DocumentNumber passes("VY0100000002"), loyalty("VY0100000004");
    const QStringList passLines = stockLines(passes), loyaltyLines = stockLines(loyalty);

    open({"Bodování", "Zápis šitů"}, "Bodování", "DPJ-V");
    EXPECT_EQ(user.text("doklad"), passes.text());
    user.tabTo("roz0").press("SPACE");
    saveWith({{"sit0", "200"}, {"roz1", "4"}, {"podp", "3"}, {"podp1", "7"}, {"rezie0", "60"}, {"pripr", "12"}},
          "R");
    user.pressAccessKey("Zavřít");

    open({"Výdej z nadprodukce"}, "Výdej z nadprodukce", "LETNA");
    EXPECT_EQ(user.text("doklad"), loyalty.text());
    EXPECT_EQ(user.text("stavIII1"), "500") << "the advertising cards in the main store";
    enter({{"zaki1", "SPH"}, {"vydi1", "30"}, {"zakii1", "SPH"}, {"vydii1", "10"}, {"zakz1", "LETNA"},
           {"vydz1", "50"}, {"vydiii1", "20"}, {"bk", "KARTA-BILA"}, {"vydbk", "100"}});
    EXPECT_EQ(user.text("zaki1"), "SPH-KREDIT") << "the whole serial number that the typed start begins";
    EXPECT_EQ(user.text("stavbk"), "1000");
    user.pressAccessKey("Uložit");
    user.pressAccessKey("Zavřít");

    EXPECT_THAT(records(passes), ElementsAre("BC-SIT 200" + by("R"), "BC-VYROZJ 4" + by("R"),
                                             "BC-ODPADP 3" + by("R"), "BC-ODPADO 7" + by("R"),
                                             "BC-DOBA 60" + by("R"), "BC-PRIPR 12" + by("R")));
    // The core is the 200 sheets and 4 make-ready ones, in place of its planned line; each overlay beside its
    // planned line, the 7 destroyed shared 3 to the front and 4 to the back.
    EXPECT_THAT(stockLines(passes),
                ElementsAre(passLines[0], "PVC-JADRO LA 204.000 204.000 2896.80", passLines[2], passLines[3],
                            passLines[4], passLines[5], "OVERLAY-LIC LA 207.000 207.000 1407.60",
                            "OVERLAY-RUB LA 208.000 208.000 1414.40"));
    EXPECT_THAT(records(loyalty), ElementsAre()) << "the issue records no operation";
    EXPECT_THAT(addedTo(loyalty, loyaltyLines),
                ElementsAre("NADPRODUKCEI 01 30.000 30.000 0.00", "NADPRODUKCEO 01 10.000 10.000 0.00",
                            "206-001 01 20.000 20.000 0.00", "KARTA-BILA 01 100.000 100.000 0.00",
                            "ZAKKARTY ZK 50.000 50.000 0.00"))
        << "at no price, the customer's own cards from safe keeping";
}

} // namespace
} // namespace tavelorn
