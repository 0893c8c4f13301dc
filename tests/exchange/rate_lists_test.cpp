/*
 * Checks the reading of published exchange-rate lists at two levels. The RateLists tests hand
 * bytes straight to the two readers and compare the rates they return, or the line number in the
 * Error they throw. The RateImport tests write the same byte arrays to files, run the imports by
 * their registered names and read back what the rate table then holds. A change to either shared
 * list therefore shifts the expectations of both levels.
 */
#include "codelists/module.h"
#include "exchange/module.h"
#include "exchange/rates/rate_import.h"
#include "handles/uckurz.h"
#include "handles/ucmeny.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "platform/values/error.h"
#include "rules/module.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

// The yearly list as the bank publishes it, behind the HTTP answer that the login stores in front of it.
// JPY is quoted per hundred and IDR per thousand; in March the list drops GBP and adds IDR.
const QByteArray yearly = "HTTP/1.1 200 OK\r\n"
                          "Content-Type: text/plain; charset=UTF-8\r\n"
                          "Date: Fri, 02 Jan 2026 14:35:00 GMT\r\n"
                          "\r\n"
                          "Datum|1 EUR|1 GBP|100 JPY\r\n"
                          "02.01.2026|24,320|28,105|15,437\r\n"
                          "05.01.2026|24,295|28,010|15,502\r\n"
                          "\r\n"
                          "Datum|1 EUR|1000 IDR|100 JPY\r\n"
                          "02.03.2026|24,105|1,419|15,960\r\n";

// The first line dates every row, and the amount has a column of its own. The footnote after the
// empty line has four fields instead of five, so a reader that went on past that line would meet a
// row it has to refuse.
const QByteArray daily = "16.03.2026 #53\n"
                         "země|měna|množství|kód|kurz\n"
                         "EMU|euro|1|EUR|24,125\n"
                         "Japonsko|jen|100|JPY|15,871\n"
                         "Velká Británie|libra|1|GBP|28,412\n"
                         "\n"
                         "poznámka pod čarou|||\n";

TEST(RateLists, YearlyListMapsEachStretchByTheHeaderAboveIt) {
    const std::vector<PublishedRate> rates = readYearlyRates(yearly);
    // The column that held GBP under the first header holds IDR under the second, so 1,419 must
    // come out as the price of 1000 IDR.
    EXPECT_THAT(rates, ElementsAre(PublishedRate{Date(2026, 1, 2), "EUR", 1, 24.32_d},
                                   PublishedRate{Date(2026, 1, 2), "GBP", 1, 28.105_d},
                                   PublishedRate{Date(2026, 1, 2), "JPY", 100, 15.437_d},
                                   PublishedRate{Date(2026, 1, 5), "EUR", 1, 24.295_d},
                                   PublishedRate{Date(2026, 1, 5), "GBP", 1, 28.01_d},
                                   PublishedRate{Date(2026, 1, 5), "JPY", 100, 15.502_d},
                                   PublishedRate{Date(2026, 3, 2), "EUR", 1, 24.105_d},
                                   PublishedRate{Date(2026, 3, 2), "IDR", 1000, 1.419_d},
                                   PublishedRate{Date(2026, 3, 2), "JPY", 100, 15.96_d}));
}

TEST(RateLists, DailyListEndsAtItsFirstEmptyLineAndMayBeMoved) {
    // The second argument moves the date by whole days: the list of 16 March, moved by 1, gives
    // rates of 17 March.
    EXPECT_THAT(readDailyRates(daily, 1), ElementsAre(PublishedRate{Date(2026, 3, 17), "EUR", 1, 24.125_d},
                                                      PublishedRate{Date(2026, 3, 17), "JPY", 100, 15.871_d},
                                                      PublishedRate{Date(2026, 3, 17), "GBP", 1, 28.412_d}));
}

TEST(RateLists, MalformedListsAreRefusedNamingTheLine) {
    const struct {
        QByteArray list;
        bool isYearly;
        const char* line;
    } cases[] = {
        {"<html>Služba není dostupná</html>", true, "řádek 1"},
        {"Datum|1 EUR\n02.01.2026|24,320\n31.02.2026|24,100\n", true, "řádek 3"},
        {"Datum|1 EUR|JPY\n02.01.2026|24,320|15,4\n", true, "řádek 1"},
        {"Datum|1 EUR|1 GBP\n02.01.2026|24,320\n", true, "řádek 2"},
        {"Datum|1 EUR\n02.01.2026|24.3x\n", true, "řádek 2"},
        {"Datum|1 EUR\n02.01.2026|-24,3\n", true, "řádek 2"},
        {"kurzy ze dne 16.3.\nzemě|měna\n", false, "řádek 1"},
        {"16.03.2026 #53\nzemě|měna|množství|kód|kurz\nEMU|euro|jedna|EUR|24,125\n", false, "řádek 3"},
        {"16.03.2026 #53\nzemě|měna|množství|kód|kurz\nEMU|euro|1|EUR\n", false, "řádek 3"},
    };
    for (const auto& each : cases) {
        try {
            each.isYearly ? readYearlyRates(each.list) : readDailyRates(each.list);
            // Reached only when the reader returned instead of throwing.
            ADD_FAILURE() << "read: " << each.list.toStdString();
        } catch (const Error& refusal) {
            EXPECT_THAT(refusal.message().toStdString(), testing::HasSubstr(each.line)) << each.list.toStdString();
        }
    }
}

struct RateImport : testing::Test {
    // JPY and IDR join the currencies of the books with the amounts the lists quote them for. GBP
    // is not added, and the import tests rely on its rates being left out.
    RateImport() {
        Cursor currencies = firm.unit("UC").open(ucmeny::table, "mena");
        currencies.insert({{ucmeny::mena, "JPY"}, {ucmeny::jednotka, 100_d}});
        currencies.insert({{ucmeny::mena, "IDR"}, {ucmeny::jednotka, 1000_d}});
    }

    /// Each stored rate as "code day amount rate".
    QStringList stored() const {
        // The expectations depend on the order of the "kurz" index: by currency and then by day,
        // where the published list runs by day first.
        QStringList found;
        for (const Record& rate : firm.unit("UC").open(uckurz::table, "kurz").all())
            found << rate[uckurz::mena] + " " + rate[uckurz::datum].toKey() + " " +
                         rate[uckurz::jednotka].toString() + " " + rate[uckurz::stred].toString();
        return found;
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerExchange}};
    ScriptedPrompter script;
};

TEST_F(RateImport, YearlyListFillsTheKnownCurrenciesOnceAndKeepsStoredRates) {
    // The list has 24,295 for this day, so a 25 that survives proves the stored rate was not
    // overwritten.
    firm.unit("UC").open(uckurz::table).insert(
        {{uckurz::mena, "EUR"}, {uckurz::datum, Date(2026, 1, 5)}, {uckurz::jednotka, 1_d}, {uckurz::stred, 25_d}});
    writeBytes("CNBKURZY.TXT", yearly);
    registry().call("IMPROKURZYCNB", {QString("CNBKURZY.TXT")});
    const QStringList first = stored();
    EXPECT_THAT(first, ElementsAre("EUR 20260102 1 24.32", "EUR 20260105 1 25", "EUR 20260302 1 24.105",
                                   "IDR 20260302 1000 1.419", "JPY 20260102 100 15.437",
                                   "JPY 20260105 100 15.502", "JPY 20260302 100 15.96"))
        << "GBP is not a currency of the books, and a stored rate stays";

    // By now each importable rate of the file is stored, so a second run must neither add nor
    // change a row.
    registry().call("IMPROKURZYCNB", {QString("CNBKURZY.TXT")});
    EXPECT_EQ(stored(), first);
}

TEST_F(RateImport, MalformedYearlyListWritesNothingAndSaysWhy) {
    writeBytes("ROK.TXT", "Datum|1 EUR\n02.01.2026|24,320\n05.01.2026|x\n");
    script.expect("řádek 3");
    registry().call("IMPROKURZYCNB", {QString("ROK.TXT")});
    EXPECT_THAT(stored(), ElementsAre());
}

TEST_F(RateImport, DailyListIsChosenByTheUserAndMovedByTheGivenDays) {
    writeBytes("DENNI.TXT", daily);
    script.expectInput("Kurzovní lístek", "DENNI.TXT");
    registry().call("IMPDEKURZYCNB", {Value(1_d)});
    EXPECT_THAT(stored(), ElementsAre("EUR 20260317 1 24.125", "JPY 20260317 100 15.871"));

    // No answer to the file prompt leaves the two rates of the first import as the only ones.
    script.expectInput("Kurzovní lístek", std::nullopt);
    registry().call("IMPDEKURZYCNB", {Value(0_d)});
    EXPECT_EQ(stored().size(), 2);
}

} // namespace
} // namespace tavelorn
