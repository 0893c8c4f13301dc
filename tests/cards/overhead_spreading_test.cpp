// The month-end spreading of the plant's overheads as its accountant runs it from Sklad, Výroba karet,
// Nástroje skladu: the period's cost postings pooled by centre and spread onto the production orders by the
// cards each made on each day, as the installation's vratkorvarezie weighs them.

#include "cards/card_menu.h"
#include "cards/spreading/account_pattern.h"
#include "cards/spreading/installed_function.h"
#include "cards/spreading/overhead_spreading.h"
#include "cards/tools/order_write_off.h"
#include "cards/tools/write_off.h"
#include "core/context/session.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/vypreb.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"

#include "overhead_month.h"

#include <QDir>

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The sample's own weights, and an installation's file for a firm that has none.
TEST_F(SamplePlant, WeighsItsCardsForTheOverheadsByAFunctionOfItsOwn) {
    const auto weight = [](const QString& unit) {
        const auto function = InstalledFunction::find("vratkorvarezie", Unit::current().firm().folder());
        return function ? function->call({Value(100_d), Value(unit)}).number() : Decimal(-1);
    };
    EXPECT_EQ(weight("VY01"), 100_d);
    EXPECT_EQ(weight("VY02"), 150_d) << "a personalised card carries more";
    EXPECT_EQ(weight("VY04"), 50_d);
    removeFile(inFirm("VRATKORVAREZIE.PRG"));
    EXPECT_EQ(weight("VY02"), -1_d);
    writeText(QDir(startFolder()).filePath("VRATKORVAREZIE.PRG"), weighing);
    EXPECT_EQ(weight("VY05"), 200_d) << "the start folder's";
}

class OverheadSpreading : public OverheadMonth {
protected:
    OverheadSpreading() {
        centre(a, "02");
        centre(b, "KOOP");
        centre(c, "05");
        weighTheCasesOwnMonth();
    }

    void centre(const DocumentNumber& order, const QString& code) const {
        Cursor headers = openHeaders(books->unitOf(order));
        ASSERT_TRUE(headers.seek(order));
        headers.update({{sypohb::stredisko, code}});
    }

    /// Cards of an order's product received into stock, and the material issued for it, if any.
    void received(const DocumentNumber& order, Date day, const Decimal& cards, const QString& issued) const {
        const Unit stock = books->unitOf(order);
        std::vector<Record> lines = books->lines(order);
        auto product = std::ranges::find_if(lines, [](const Record& line) { return line[skpzhb::hlav]; });
        if (product == lines.end()) {
            lines.push_back(stock.open(skpzhb::table).insert({{skpzhb::cislopz, order.text() + "00000050"},
                                                              {skpzhb::typ, "SK"},
                                                              {skpzhb::kod, "KPDEBE1000"},
                                                              {skpzhb::hlav, true},
                                                              {skpzhb::skstr, true},
                                                              {skpzhb::mnoz, cards}}));
            product = lines.end() - 1;
        }
        stock.open(skrohb::table).insert({{skrohb::cislopz, (*product)[skpzhb::cislopz]},
                                          {skrohb::cislouc, (*product)[skpzhb::cislopz]},
                                          {skrohb::lokace, "S1"},
                                          {skrohb::kod, (*product)[skpzhb::kod]},
                                          {skrohb::skstr, true},
                                          {skrohb::mnoz, cards},
                                          {skrohb::datum, day}});
        if (!issued.isEmpty()) {
            ASSERT_TRUE(writeOffOnto(order, "LA", {{order, day, issued, 1}}));
        }
    }

    /// The days on which the order's overhead lines were booked, as the vouchers of its costing carry them.
    QStringList bookedOn(const DocumentNumber& order) const {
        QStringList days;
        for (const Record& voucher : books->unitOf(order).open(skuchb::table).all()) {
            if (QString(voucher[skuchb::cislopz]).startsWith(order.text()) && voucher[skuchb::typ] == u"VK" &&
                QString(voucher[skuchb::kod]).startsWith(u"3-0"))
                days << czech::date(voucher[skuchb::datum]);
        }
        days.removeDuplicates();
        return days;
    }

    void spread(const QString& from = "01.01.2026", const QString& to = "20.01.2026") {
        user.chooseByKeys(cardMenu({"Nástroje skladu", "Rozpouštění nákladů na kartu"}));
        user.type("oddata", from).type("dodata", to);
    }

    const DocumentNumber b{"VY0100000002"};
    const DocumentNumber c{"VY0500000001"};
    const DocumentNumber d{"VY0200000002"};
};

TEST_F(OverheadSpreading, SpreadsTheMonthsPoolsOntoTheOrdersByTheirWeightedCardsAndAgainToTheSameRows) {
    // Centre 02 costs 5,000 and 03, which made nothing, 3,000: VR 8,000, all of it carried by 02's 2,100
    // weighted cards (A: 1,000 and 500 on two days; C of VY05: 300 cards weighing 600), 3.8095238 a card.
    // Sales (10) 2,000 and administration (01) 400 go by 8,000 / 8,000 too: 0.952381 and 0.190476 a card;
    // the 01's wages of 521 form the wage pool of 1,000 (VYREZIE.TXT), 0.476190 a card as 3-01.
    post("02", "502100", 6000);
    post("02", "502100", -1000);
    post("03", "511000", 3000);
    post("10", "518000", 2000);
    post("01", "512000", 400);
    post("01", "521000", 1000);
    post("02", "502100", 999, Date(2026, 1, 10), true); // cancelled
    post("02", "502100", 777, Date(2026, 2, 5));         // after the period
    post("02", "501100", 700);                           // left out of the costs
    post("02", "601000", 800);                           // no cost
    post("99", "502100", 500);                           // no centre of the plant
    checked(a, Date(2026, 1, 5), 600);
    checked(a, Date(2026, 1, 5), 400);
    checked(a, Date(2026, 1, 12), 500);
    checked(b, Date(2026, 1, 8), 1000); // made outside
    received(c, Date(2026, 1, 10), 300, "PVC-JADRO");
    received(d, Date(2026, 1, 11), 200, {}); // of VY02, and nothing issued for it
    writeText(inStart("VYREZIE.TXT"), "MZU:521\r\nVMZ:3-01\r\nVOS: nic\r\nVOS:10,11\r\n");

    spread();
    EXPECT_EQ(user.text("mzuc"), "521");
    EXPECT_EQ(user.text("kodmz"), "3-01");
    EXPECT_EQ(user.text("obchod"), "10,11") << "the later line of a tag wins";
    // Every letter of the window is its own and none opens a menu of the main window instead. The bar's
    // pads take every other letter of "Provést", so the run answers to Alt+É, as in the plant's other tools.
    const AccessKeyList keys = user.accessKeys();
    EXPECT_THAT(keys, testing::Contains(std::pair(QChar(u'é'), QString("Provést"))));
    for (const auto& [letter, caption] : user.menuBarKeys())
        EXPECT_THAT(keys, testing::Not(testing::Contains(testing::Key(letter)))) << caption.toStdString();
    user.picture(inRunFolder("rozpousteni_nakladu.png")).press("ALT+É");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Rozpouštění nákladů na kartu")));

    // New lines are priced in haléře, their totals from the unrounded share.
    EXPECT_THAT(overheads(a), ElementsAre("3-02 05.01.2026 1000/1000 3.810 3809.52",
                                          "3-03 05.01.2026 1000/1000 0.950 952.38",
                                          "3-04 05.01.2026 1000/1000 0.190 190.48",
                                          "3-01 05.01.2026 1000/1000 0.480 476.19",
                                          "3-02 12.01.2026 500/500 3.810 1904.76",
                                          "3-03 12.01.2026 500/500 0.950 476.19",
                                          "3-04 12.01.2026 500/500 0.190 95.24",
                                          "3-01 12.01.2026 500/500 0.480 238.10"));
    EXPECT_THAT(overheads(c), ElementsAre("3-02 10.01.2026 600/600 3.810 2285.71",
                                          "3-03 10.01.2026 600/600 0.950 571.43",
                                          "3-04 10.01.2026 600/600 0.190 114.29",
                                          "3-01 10.01.2026 600/600 0.480 285.71"));
    // Booked in the period's close, on the last of January, though the cards were made on three days.
    EXPECT_THAT(bookedOn(a), ElementsAre("31.01.2026"));
    EXPECT_THAT(bookedOn(c), ElementsAre("31.01.2026"));
    EXPECT_THAT(overheads(b), IsEmpty());
    EXPECT_THAT(overheads(d), IsEmpty());
    EXPECT_EQ(session().gdatum, Date(2026, 1, 20));
    EXPECT_EQ(readText(overheadReportFile()),
              "\r\nVR 8000; SPR 400; OBCH 2000; MZDY 1000\r\n"
              "\r\n02  ;5000;2100;\r\n03  ;3000;0;\r\n"
              "\r\n02  ;8000;2100;\r\n03  ;0;0;\r\n"
              "\r\nVY050000000120260110;10.01.2026;600;05  ;1;0;0;0;0;300;0;"
              "\r\nVY010000000120260105;05.01.2026;1000;02  ;1;0;0;0;0;1000;0;"
              "\r\nVY010000000120260112;12.01.2026;500;02  ;1;0;0;0;0;500;0;");
    EXPECT_THAT(audit().toStdString(), HasSubstr("ODPIS REZIE 01.01.2026 20.01.2026"));

    const QStringList first = items(a) + items(c);
    spread();
    user.click("Provést");
    EXPECT_EQ(items(a) + items(c), first) << "a second run leaves the same rows";
    EXPECT_THAT(overheads(c), ElementsAre("3-02 10.01.2026 600/600 3.810 2285.71",
                                          "3-03 10.01.2026 600/600 0.952 571.43",
                                          "3-04 10.01.2026 600/600 0.190 114.29",
                                          "3-01 10.01.2026 600/600 0.476 285.71"))
        << "a rewritten line is priced to three decimals";
    EXPECT_THAT(bookedOn(c), ElementsAre("31.01.2026"));
}

TEST_F(OverheadSpreading, IsRefusedBeforeAnythingIsWrittenWhenItCannotSpread) {
    checked(a, Date(2026, 1, 5), 600);
    const auto refused = [&](const QString& from, const QString& to, const QString& told) {
        spread(from, to);
        user.click("Provést").sees(told).click("OK");
        EXPECT_EQ(user.title(), "Rozpouštění nákladů na kartu") << told.toStdString();
        user.click("Skončit");
    };
    // Cards made, and only a sales centre with costs: there is nothing to divide the pools by.
    post("10", "518000", 2000);
    refused("01.01.2026", "20.01.2026", "V období nejsou náklady žádného výrobního střediska");
    post("02", "502100", 100);
    refused("20.01.2026", "20.01.2026", "Neplatný rozsah datumů");
    refused("21.01.2026", "20.01.2026", "Neplatný rozsah datumů");
    refused("", "20.01.2026", "Neplatný rozsah datumů");
    refused("01.01.2026", "", "Neplatný rozsah datumů");
    removeFile(inFirm("VRATKORVAREZIE.PRG"));
    refused("01.01.2026", "20.01.2026", "Funkce VRATKORVAREZIE, která váží vyrobené karty, není k dispozici.");

    EXPECT_EQ(audit(), "");
    EXPECT_FALSE(fileExists(overheadReportFile()));
    EXPECT_THAT(overheads(a), IsEmpty());
    EXPECT_EQ(session().gdatum, Date(2026, 1, 20));
}

TEST_F(OverheadSpreading, WithoutTheRecordsTableGoesByTheReceiptsAlone) {
    // A plant that has never entered an output check has no operation records: the run counts only the
    // cards received into stock. C of VY05 received 300 cards, weighed here as they stand, and material was
    // issued for it, so it counts; centre 02's 1,200 are all its own, 4 a card. The other pools are empty
    // and give no lines.
    writeText(inFirm("VRATKORVAREZIE.PRG"), "FUNCTION vratkorvarezie(mnoz, jedn)\r\nRETURN mnoz\r\n");
    post("02", "502100", 1200);
    received(c, Date(2026, 1, 10), 300, "PVC-JADRO");
    for (const DocumentNumber& order : {a, c}) {
        const Unit vy = books->unitOf(order);
        if (vy.has(vypreb::table))
            vy.firm().drop(vy.tableName(vypreb::table));
    }

    spread();
    user.click("Provést");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Rozpouštění nákladů na kartu")));
    EXPECT_THAT(overheads(c), ElementsAre("3-02 10.01.2026 300/300 4.000 1200.00"));
    EXPECT_THAT(bookedOn(c), ElementsAre("31.01.2026"));
    EXPECT_THAT(overheads(a), IsEmpty());
    EXPECT_EQ(readText(overheadReportFile()),
              "\r\nVR 1200; SPR 0; OBCH 0; MZDY 0\r\n"
              "\r\n02  ;1200;300;\r\n"
              "\r\n02  ;1200;300;\r\n"
              "\r\nVY050000000120260110;10.01.2026;300;05  ;1;0;0;0;0;300;0;");
}

TEST(OverheadCodeLists, MatchTheBeginningsOfStoredCodes) {
    const struct {
        const char* list;
        const char* code;
        bool matches;
    } cases[] = {
        {"5011,5181", "501100    ", true}, {"5011,5181", "502100    ", false}, {"5011, 5181", "518100    ", false},
        {"", "601       ", true},         {" 5 ", "5         ", true},     {"01,", "99  ", true},
    };
    for (const auto& each : cases)
        EXPECT_EQ(AccountPattern(each.list).matches(each.code), each.matches) << each.list << " / " << each.code;
}

TEST(OverheadSettingsFile, AppliesItsTagsInOrderBlanksIncluded) {
    OverheadSettings settings;
    applySettingsText(settings, "VNU: 5\r\nVMU:\r\nvvs:09\r\nVVR:3-11\r\nVVR:3-12\r\nJINE:x\r\n  VSS:21  \r\n");
    EXPECT_EQ(settings.costAccounts, " 5") << "a blank after the tag is the value's";
    EXPECT_EQ(settings.excludedAccounts, "5011,5181") << "a tag with nothing behind it changes nothing";
    EXPECT_EQ(settings.productionCentres, "02,03,04") << "tags are upper case";
    EXPECT_EQ(settings.productionWork, "3-12");
    EXPECT_EQ(settings.administrationCentres, "21");
}

} // namespace
} // namespace tavelorn
