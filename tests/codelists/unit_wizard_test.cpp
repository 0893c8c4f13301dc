#include "code_lists_test.h"
#include "handles/syjedn.h"
#include "handles/sysprj.h"
#include "handles/ucmeny.h"
#include "handles/uctype.h"

namespace tavelorn {
namespace {

using testing::IsEmpty;

/// What the user does on one page: picks from a list, types, or ticks.
struct Entry {
    enum How { Pick, Type, Tick };
    int step;
    QString field;
    QString value;
    How how = Pick;
};
using Entries = std::vector<Entry>;

struct UnitWizard : CodeListsTest {
    User& openWizard(const QString& module, const QString& button = "Nový") {
        user.choose("Správa", "Průvodce nastavením jednotky").type("modul", module).press("TAB");
        if (button != u"Nový")
            user.pick("polozky", button.left(2)).click("Opravit");
        else
            user.click("Nový");
        return user;
    }

    /// The page in front.
    int step() {
        for (int step = 1; step <= 20; ++step) {
            if (user.isVisible("strana" + QString::number(step)))
                return step;
        }
        return 0;
    }

    void fill(const Entry& entry) {
        const QString path = "strana" + QString::number(entry.step) + "." + entry.field;
        switch (entry.how) {
        case Entry::Pick: user.pick(path, entry.value); break;
        case Entry::Type: user.type(path, entry.value); break;
        case Entry::Tick: user.check(path); break;
        }
    }

    /// Fills each page as it comes, with Next, up to the last page; the steps met on the way.
    std::vector<int> walk(const Entries& entries) {
        std::vector<int> met{step()};
        for (;;) {
            for (const Entry& entry : entries) {
                if (entry.step == met.back())
                    fill(entry);
            }
            if (met.back() == 20)
                return met;
            user.click("Další");
            met.push_back(step());
        }
    }

    User& newUnit(const QString& module, const QString& number, const QString& name) {
        return openWizard(module).type("jednno", number).type("nazev", name);
    }

    static Record unit(const QString& module, const QString& number) {
        Cursor units = openTable(syjedn::table, "jednno");
        return units.seek(module, number) ? units.record() : Record();
    }
};

TEST_F(UnitWizard, AnAccountingUnitGetsItsDocumentSetTablesAndFirstCurrency) {
    newUnit("UC", "05", "Pobočka");
    const std::vector<int> met = walk({{2, "dono", "01"}, {6, "skno", "01"}, {7, "mena", "czk", Entry::Type}, {9, "prno", "01"}});
    EXPECT_EQ(met, (std::vector<int>{1, 2, 3, 6, 7, 9, 20})) << "only the pages of the module's fields";
    user.click("Dokončit");

    const Record saved = unit("UC", "05"), companion = unit("DO", "05");
    EXPECT_EQ(saved[syjedn::ucno], "05") << "an accounting unit is its own set";
    EXPECT_EQ(companion[syjedn::ucno], "05");
    EXPECT_EQ(companion[syjedn::nazev], "Pobočka");
    EXPECT_EQ(companion[syjedn::wdno], 1);
    Database& data = firm.database();
    EXPECT_TRUE(data.has("UCTYPE05"));
    EXPECT_TRUE(data.has("OBPRTN05")) << "the companion's tables";
    Cursor currencies = data.open("UCMENY05", "mena");
    ASSERT_EQ(currencies.rowCount(), 1);
    EXPECT_EQ(currencies[ucmeny::mena], "CZK");
    EXPECT_EQ(currencies[ucmeny::popis], "");
}

TEST_F(UnitWizard, AnExistingCompanionIsLeftAndGetsNoCurrency) {
    openTable(syjedn::table).insert({{syjedn::modul, "DO"}, {syjedn::jednno, "06"}, {syjedn::nazev, "Doklady"}});
    newUnit("UC", "06", "Druhé účetnictví");
    walk({{2, "dono", "01"}, {6, "skno", "01"}, {7, "mena", "EUR", Entry::Type}, {9, "prno", "01"}});
    user.click("Dokončit");
    EXPECT_EQ(unit("DO", "06")[syjedn::nazev], "Doklady");
    EXPECT_EQ(firm.database().open("UCMENY06").rowCount(), 0);
}

TEST_F(UnitWizard, AStockUnitGetsADeliveryNoteUnit) {
    newUnit("SK", "03", "Sklad Brno");
    const std::vector<int> met = walk({{2, "dono", "01"}, {7, "ucno", "01"}, {8, "lastpz", "500", Entry::Type}, {9, "prno", "01"}});
    EXPECT_EQ(met, (std::vector<int>{1, 2, 3, 6, 7, 8, 9, 20}));
    user.click("Dokončit");

    const Record saved = unit("SK", "03"), companion = unit("DL", "03");
    EXPECT_EQ(saved[syjedn::skno], "03") << "a stock unit is its own stock set";
    EXPECT_EQ(saved[syjedn::lastpz], 500);
    EXPECT_EQ(companion[syjedn::skno] + companion[syjedn::ucno], "0303");
    EXPECT_TRUE(firm.database().has("SKSTLO03"));
}

TEST_F(UnitWizard, ABankUnitPassesItsAccountToThePaymentOrdersThatDrawOnIt) {
    for (const char* number : {"02", "03"})
        openTable(syjedn::table)
            .insert({{syjedn::modul, "BP"}, {syjedn::jednno, number}, {syjedn::omodul, "BA"}, {syjedn::ojednno, "03"}});
    newUnit("BA", "03", "Spořicí účet");
    walk({
        {2, "dono", "01"},
        {6, "skno", "01"},
        {7, "ucno", "01"},
        {7, "ucetno", "261"},
        {9, "prno", "01"},
        {11, "ucet2", "123456789", Entry::Type},
        {11, "ucet3", "0800", Entry::Type},
        {11, "banazev", "Spořitelna", Entry::Type},
        {11, "fob", "CZ6508000000000123456789", Entry::Type},
        {11, "platba", "GIBACZPX", Entry::Type},
        {12, "import", "GPC, účet tak, jak je zapsán"},
    });
    user.click("Dokončit");

    const Record bank = unit("BA", "03"), drawing = unit("BP", "02");
    EXPECT_EQ(bank[syjedn::import], "BAIMPABO");
    EXPECT_EQ(bank[syjedn::platba], "GIBACZPX");
    EXPECT_EQ(drawing[syjedn::ucet2], 123456789);
    EXPECT_EQ(drawing[syjedn::ucet3], 800);
    EXPECT_EQ(drawing[syjedn::banazev] + drawing[syjedn::fob], "SpořitelnaCZ6508000000000123456789");
    EXPECT_EQ(drawing[syjedn::platba], "") << "the BIC stays with the bank";
    EXPECT_EQ(unit("BP", "03")[syjedn::banazev], "") << "only the first unit that names it";
}

TEST_F(UnitWizard, AnInvoicingUnitTakesItsSetsFromTheRelatedUnit) {
    newUnit("FV", "02", "Export");
    walk({
        {2, "dono", "01"},
        {4, "ident", "20265000", Entry::Type},
        {5, "omodul", "OP"},
        {5, "ojednno", "01"},
        {7, "ucetno", "315"},
        {9, "prno", "01"},
        {13, "uvmodul", "UP"},
        {13, "uvno", "01"},
        {13, "bamodul", "BA"},
        {13, "bano", "01"},
    });
    user.click("Dokončit");

    const Record saved = unit("FV", "02");
    EXPECT_EQ(saved[syjedn::skno] + saved[syjedn::ucno] + saved[syjedn::dono], "010101");
    EXPECT_EQ(saved[syjedn::dident], 20265000) << "the number follows the serial";
    EXPECT_EQ(saved[syjedn::ddat], Date(2026, 1, 1));
    EXPECT_EQ(saved[syjedn::hdat], Date(2026, 12, 31));
    EXPECT_EQ(saved[syjedn::ucetno], "315");
    EXPECT_EQ(saved[syjedn::stavstr], 1) << "from the module";
    EXPECT_EQ(saved[syjedn::priorita], 1);
    EXPECT_TRUE(firm.database().has("FVCISL02") || !firm.database().has("FVCISL01"));
}

} // namespace
} // namespace tavelorn
