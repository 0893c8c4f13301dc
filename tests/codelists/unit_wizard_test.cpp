#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/symods.h"
#include "handles/sysprj.h"
#include "handles/ucmeny.h"
#include "handles/uctype.h"
#include "unit_wizard_fixture.h"

namespace tavelorn {
namespace {

/// What the user does on one page: picks from a list, types, or ticks.
struct Entry {
    enum How { Pick, Type, Tick, Refused };
    int step;
    QString field;
    QString value;
    How how = Pick;
    /// Of an entry that is refused: the message, after which the focus stays or passes over.
    QString message = {};
};
using Entries = std::vector<Entry>;

struct UnitWizard : UnitWizardFixture {
    /// For a new unit of the module, or for one that it has.
    User& openWizard(const QString& module, const QString& number = {}) {
        user.choose("Správa", "Průvodce nastavením jednotky").type("modul", module).press("TAB");
        return number.isEmpty() ? user.click("Nový") : user.pick("polozky", number).click("Opravit");
    }

    void fill(const Entry& entry) {
        const QString path = "strana" + QString::number(entry.step) + "." + entry.field;
        switch (entry.how) {
        case Entry::Pick: user.pick(path, entry.value); break;
        case Entry::Type: user.type(path, entry.value); break;
        case Entry::Tick: user.check(path); break;
        case Entry::Refused:
            (entry.value.isNull() ? user.click(path) : user.type(path, entry.value).press("TAB"))
                .sees(entry.message)
                .click("OK");
            EXPECT_EQ(user.focus() == entry.field, !entry.value.isNull()) << entry.field.toStdString();
            break;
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
};

TEST_F(UnitWizard, AnAccountingUnitGetsItsDocumentSetTablesAndFirstCurrency) {
    newUnit("UC", "05", "Pobočka");
    const std::vector<int> met =
        walk({{2, "dono", "01"}, {6, "skno", "01"}, {7, "mena", "czk", Entry::Type}, {9, "prno", "01"}});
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
    openTable(syjedn::table)
        .insert({{syjedn::modul, "DO"}, {syjedn::jednno, "06"}, {syjedn::nazev, "Doklady"}});
    newUnit("UC", "06", "Druhé účetnictví");
    walk({{2, "dono", "01"}, {6, "skno", "01"}, {7, "mena", "EUR", Entry::Type}, {9, "prno", "01"}});
    user.click("Dokončit");
    EXPECT_EQ(unit("DO", "06")[syjedn::nazev], "Doklady");
    EXPECT_EQ(firm.database().open("UCMENY06").rowCount(), 0);
}

TEST_F(UnitWizard, AnExistingAccountingUnitGetsItsMissingCompanionButNoCurrency) {
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("DO", "01"));
    units.remove();
    ASSERT_TRUE(units.seek("UC", "01"));
    units.update({{syjedn::wdno, 3}});
    const Record accounting = units.record();
    const int currencies = firm.database().open("UCMENY01").rowCount();

    openWizard("UC", "01").click("Dokončit");
    const Record companion = unit("DO", "01");
    EXPECT_EQ(companion[syjedn::ucno], "01");
    EXPECT_EQ(companion[syjedn::wdno], 3);
    EXPECT_EQ(companion[syjedn::nazev], accounting[syjedn::nazev]);
    EXPECT_EQ(firm.database().open("UCMENY01").rowCount(), currencies) << "only a new unit gets a currency";
}

TEST_F(UnitWizard, AStockUnitGetsADeliveryNoteUnit) {
    newUnit("SK", "03", "Sklad Brno");
    const std::vector<int> met =
        walk({{2, "dono", "01"}, {7, "ucno", "01"}, {8, "lastpz", "500", Entry::Type}, {9, "prno", "01"}});
    EXPECT_EQ(met, (std::vector<int>{1, 2, 3, 6, 7, 8, 9, 20}));
    user.click("Dokončit");

    const Record saved = unit("SK", "03"), companion = unit("DL", "03");
    EXPECT_EQ(saved[syjedn::skno], "03") << "a stock unit is its own stock set";
    EXPECT_EQ(saved[syjedn::lastpz], 500);
    EXPECT_EQ(companion[syjedn::skno], "03");
    EXPECT_EQ(companion[syjedn::ucno], "01") << "its delivery notes are posted in the stock's accounting";
    EXPECT_TRUE(firm.database().has("SKSTLO03"));
}

TEST_F(UnitWizard, ABankUnitPassesItsAccountToThePaymentOrdersThatDrawOnIt) {
    for (const char* number : {"02", "03"})
        openTable(syjedn::table)
            .insert({{syjedn::modul, "BP"},
                     {syjedn::jednno, number},
                     {syjedn::omodul, "BA"},
                     {syjedn::ojednno, "03"}});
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
}

TEST_F(UnitWizard, EachPageRefusesWithItsMessage) {
    // Without these rows a new invoicing unit leaves its sets empty, nor does a related unit fill them, and
    // the defaults of their tables cannot be chosen.
    Cursor rows = openTable(sysprj::table, "nazev");
    for (const auto& [field, page] :
         {std::pair{"DONO", 2}, {"SKNO", 6}, {"UCNO", 7}, {"UCETNO", 7}, {"OMODUL", 5}, {"OJEDNNO", 5}}) {
        ASSERT_TRUE(rows.seek(field, page));
        rows.update({{sysprj::fv, false}});
    }
    newUnit("FV", "05", "Zkouška");
    user.type("jednno", "01").press("TAB").sees("již existuje").click("OK");
    EXPECT_EQ(user.focus(), "jednno");
    user.type("jednno", "05");
    const auto refused = [](int step, const char* field, const char* message, QString typed = {}) {
        return Entry{step, field, typed, Entry::Refused, message};
    };
    walk({
        refused(3, "ddat", "období firmy", "31.12.2025"),
        {3, "ddat", "1.1.2026", Entry::Type},
        refused(3, "hdat", "období firmy", ""),
        {3, "hdat", "31.12.2026", Entry::Type},
        {9, "prno", "01"},
        refused(9, "prkod", "dokladové jednotky"),
        refused(9, "kodp", "účetní jednotky"),
        refused(9, "dphkod", "účetní jednotky"),
        refused(9, "doprava", "skladové jednotky"),
        refused(10, "platba", "účetní jednotky"),
        {13, "uvmodul", "UP"},
        {13, "uvno", "01"},
        {13, "bamodul", "BA"},
        {13, "bano", "01"},
        {16, "zaokrdokl", "", Entry::Tick},
        refused(16, "zaokrdph", "účetní jednotky"),
        refused(16, "zaokrkod", "skladové jednotky"),
        refused(17, "impno", "čtyřmístné kódy", "FV01,FV2"),
        {17, "impno", "FV01,OP02,", Entry::Type},
    });
    user.click("Dokončit");
    EXPECT_EQ(unit("FV", "05")[syjedn::impno], "FV01,OP02,");
}

TEST_F(UnitWizard, BackKeepsWhatWasTypedAndCancelWritesNothing) {
    newUnit("FV", "05", "Zkouška").click("Další").pick("dono", "01").click("Další");
    user.type("uzdat", "15.1.2026").click("Další").click("Zpět").click("Zpět");
    EXPECT_EQ(user.text("dono"), "01");
    user.click("Zpět");
    EXPECT_FALSE(user.isEnabled("Zpět"));
    EXPECT_EQ(user.text("jednno") + " " + user.text("nazev"), "05 Zkouška");
    user.click("Další").click("Další");
    EXPECT_EQ(user.text("uzdat"), "15.01.2026");
    user.click("Skončit").sees("nejsou uloženy").click("OK");
    EXPECT_FALSE(openTable(syjedn::table, "jednno").seek("FV", "05"));
    EXPECT_THAT(user.windows(), ElementsAre("Jednotky"));
}

TEST_F(UnitWizard, TheModuleDecidesWhichPagesItMeets) {
    Cursor rows = openTable(sysprj::table, "nazev");
    for (const Record& row : rows.all()) {
        if (row[sysprj::poradi] >= 2)
            rows.update({{sysprj::vk, false}});
    }
    newUnit("VK", "02", "Dílna").click("Další");
    EXPECT_EQ(step(), 20) << "no page shows a field of the module";
    EXPECT_TRUE(user.isEnabled("Dokončit"));
    EXPECT_FALSE(user.isEnabled("Další"));
    user.click("Zpět");
    EXPECT_EQ(step(), 1);
    EXPECT_FALSE(user.isEnabled("Dokončit")) << "a new unit is saved from the last page";
    user.click("Další").click("Dokončit");
    EXPECT_EQ(unit("VK", "02")[syjedn::nazev], "Dílna");
}

TEST_F(UnitWizard, ANewUnitStartsWithTheFirmsPeriodItsNumbersAndTheModulesDefaults) {
    Cursor rows = openTable(sysprj::table, "nazev");
    for (const Record& row : rows.all()) {
        if (row[sysprj::poradi] >= 2)
            rows.update({{sysprj::vk, false}});
    }
    Cursor modules = openTable(symods::table, "kod");
    ASSERT_TRUE(modules.seek("VK"));
    modules.update({{symods::stavstr, 2}, {symods::skstr, 1}, {symods::preplatek, true}});
    const Record firmRow = [] {
        Cursor firms = openTable(symain::table, "fino");
        firms.seek(1);
        return firms.record();
    }();
    // The counters stand just before the year's first number, so that its first document is 0001.
    const int lastNumber = firmRow[symain::startdat].year() * 10000;

    newUnit("VK", "02", "Dílna").click("Další").click("Dokončit");
    const Record saved = unit("VK", "02");
    EXPECT_EQ(saved[syjedn::ddat], firmRow[symain::startdat]);
    EXPECT_EQ(saved[syjedn::hdat], firmRow[symain::enddat]);
    EXPECT_EQ(saved[syjedn::ident], lastNumber);
    EXPECT_EQ(saved[syjedn::dident], lastNumber);
    EXPECT_EQ(saved[syjedn::wdno], 1);
    EXPECT_EQ(saved[syjedn::priorita], 1);
    EXPECT_EQ(saved[syjedn::stavstr], 2);
    EXPECT_EQ(saved[syjedn::skstr], 1);
    EXPECT_TRUE(saved[syjedn::preplatek]);
}

TEST_F(UnitWizard, AnExistingUnitKeepsItsNumberAndMayBeSavedFromAnyPage) {
    openWizard("FV", "01");
    EXPECT_EQ(user.text("nazev"), "Faktury vydané");
    EXPECT_FALSE(user.isEnabled("jednno"));
    for (int pages = 0; step() != 20; ++pages) {
        EXPECT_TRUE(user.isEnabled("Dokončit")) << "on page " << step();
        ASSERT_LT(pages, 20);
        user.click("Další");
    }
    user.click("Zpět").type("strana17.export", "A1").click("Dokončit");
    EXPECT_EQ(unit("FV", "01")[syjedn::export_], "A1") << "its own number is no duplicate";
}

TEST_F(UnitWizard, AUnitWithoutALayoutNumberIsNotSaved) {
    openTable(syjedn::table)
        .insert({{syjedn::modul, "FV"}, {syjedn::jednno, "07"}, {syjedn::nazev, "Stará"}});
    openWizard("FV", "07").type("nazev", "Nová").click("Dokončit").sees("řada oken").click("OK");
    EXPECT_EQ(step(), 1);
    EXPECT_EQ(unit("FV", "07")[syjedn::nazev], "Stará");
    user.click("Další").type("wdno", "1").click("Dokončit");
    EXPECT_EQ(unit("FV", "07")[syjedn::nazev], "Nová");
}

TEST_F(UnitWizard, WithoutTheEditRightNoFieldIsShown) {
    firm.set("EDIT", false, {"SY", "JEDN"});
    user.choose("Správa", "Průvodce nastavením jednotky").type("modul", "FV").press("TAB").click("Detail");
    EXPECT_FALSE(user.isVisible("nazev"));
    EXPECT_FALSE(user.isVisible("Dokončit"));
    user.click("Další");
    EXPECT_EQ(step(), 20);
}

TEST_F(UnitWizard, TheRowsOfTheBankIdentifiersAreKept) {
    Cursor rows = openTable(sysprj::table, "nazev");
    ASSERT_TRUE(rows.seek("FOB", 11));
    rows.remove();
    ASSERT_TRUE(rows.seek("DOKTISK", 2));
    rows.update({{sysprj::ma, false}});
    for (int times = 0; times < 2; ++times)
        openWizard("FV").click("Skončit").closeWindow();

    int iban = 0;
    for (const Record& row : rows.all())
        iban += row[sysprj::field_name] == u"FOB" && row[sysprj::poradi] == 11;
    EXPECT_EQ(iban, 1);
    ASSERT_TRUE(rows.seek("FOB", 11));
    EXPECT_TRUE(rows[sysprj::ba] && rows[sysprj::bp] && !rows[sysprj::fv]);
    EXPECT_EQ(rows[sysprj::navesti], "IBAN");
    ASSERT_TRUE(rows.seek("DOKTISK", 2));
    EXPECT_TRUE(rows[sysprj::ma]);
}

TEST_F(UnitWizard, NumbersAreSetApartForGood) {
    newUnit("FV", "05", "Zkouška").click("Další").pick("dono", "01").click("Další").click("Další");
    EXPECT_FALSE(user.isEnabled("dident"));
    user.check("autocislod").type("ident", "20260100").click("Další");
    EXPECT_EQ(user.text("strana5.omodul"), "");
    user.click("Zpět");
    EXPECT_FALSE(user.isEnabled("autocislod")) << "once shown apart, the numbers stay apart";
    EXPECT_FALSE(user.isEnabled("dident")) << "and the last number stays as it followed the serial";
    EXPECT_EQ(user.text("dident"), "20260000") << "the year's first document is its 0001";
}

TEST_F(UnitWizard, AnAccountOfAnotherUnitIsRefused) {
    Cursor accounts = openTable(uctype::table, "ucetno");
    ASSERT_TRUE(accounts.seek("311"));
    accounts.update({{uctype::modul, "FV"}, {uctype::jednno, "09"}});
    openWizard("FV", "01");
    while (step() != 7)
        user.click("Další");
    user.click("ucetno").click("Další").sees("jiné jednotce").click("OK");
    EXPECT_EQ(user.text("ucetno"), "");
    EXPECT_EQ(step(), 7);
    user.type("ucetno", "311").click("Další");
    EXPECT_EQ(step(), 7) << "once refused, it is not offered";
    EXPECT_EQ(user.focus(), "ucetno");
}

TEST_F(UnitWizard, DependentFieldsFollowTheirSwitchesAndSets) {
    openWizard("FV", "01");
    const auto to = [this](int wanted) {
        while (step() < wanted)
            user.click("Další");
        EXPECT_EQ(step(), wanted);
    };
    to(5);
    user.pick("omodul", "OV");
    EXPECT_EQ(user.text("ojednno"), "") << "another module clears its unit";
    user.pick("omodul", "OP").pick("ojednno", "01");
    to(12);
    EXPECT_TRUE(user.isEnabled("povol"));
    user.check("strana12.bezdod", false);
    EXPECT_FALSE(user.isEnabled("povol"));
    to(13);
    user.pick("bamodul", "BA");
    EXPECT_EQ(user.text("bano"), "01") << "the same module keeps its unit";
    to(16);
    user.pick("zaokr", "0.5");
    user.check("zaokrdokl", false);
    for (const char* field : {"zaokr", "zaokrzp", "zaokrdph", "zaokrkod"})
        EXPECT_FALSE(user.isEnabled(field)) << field;
    user.check("zaokrdokl").click("Dokončit");
    const Record saved = unit("FV", "01");
    EXPECT_EQ(saved[syjedn::zaokr], 1.5_d) << "0.5 is kept as its code divided by ten";
    EXPECT_FALSE(saved[syjedn::bezdod]);
}

// A module chosen with the keys clears the related unit while the focus is still in the module's field, as
// a module chosen from the list does.
TEST_F(UnitWizard, AModuleChosenByKeysClearsItsUnitAtOnce) {
    openWizard("FV", "01");
    while (step() < 5)
        user.click("Další");
    user.pick("omodul", "OP").pick("ojednno", "01");
    user.tabTo("omodul").press("DOWN");
    EXPECT_EQ(user.text("omodul"), "OV");
    EXPECT_EQ(user.focus(), "omodul");
    EXPECT_EQ(user.text("ojednno"), "") << "the unit of the other module goes before the field is left";
    user.press("UP");
    EXPECT_EQ(user.text("ojednno"), "") << "it does not come back with the module";
    user.press("TAB").click("Dokončit");
    EXPECT_EQ(unit("FV", "01")[syjedn::ojednno], "");
}

TEST_F(UnitWizard, AnotherAccountingSetClearsWhatCameFromTheOldOneAndTheSameSetNothing) {
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("FV", "01"));
    units.update({{syjedn::ucetno, "311"},
                  {syjedn::mena, "EUR"},
                  {syjedn::povstre, true},
                  {syjedn::stredisko, "S1"},
                  {syjedn::kodp, "K1"},
                  {syjedn::dphkod, "D1"},
                  {syjedn::platba, "P1"}});
    openWizard("FV", "01");
    while (step() != 7)
        user.click("Další");
    user.pick("ucno", "01").press("TAB");
    EXPECT_EQ(user.text("ucetno"), "311") << "the same set clears nothing";
    EXPECT_EQ(user.text("stredisko"), "S1");

    user.click("ucno").press("DELETE", "TAB");
    for (const char* field : {"ucetno", "mena", "stredisko", "projekt"})
        EXPECT_FALSE(user.isEnabled(field)) << field << " without a set";
    user.pick("ucno", "01");
    EXPECT_TRUE(user.isEnabled("ucetno"));
    EXPECT_TRUE(user.isEnabled("stredisko")) << "its switch is on";
    EXPECT_FALSE(user.isEnabled("projekt")) << "its switch is off";
    EXPECT_EQ(user.text("ucetno") + user.text("mena") + user.text("stredisko"), "");
    user.click("Dokončit");
    const Record saved = unit("FV", "01");
    EXPECT_EQ(saved[syjedn::ucno], "01");
    EXPECT_EQ(saved[syjedn::kodp] + saved[syjedn::dphkod] + saved[syjedn::platba], "");
}

TEST_F(UnitWizard, ARoundingPrecisionIsStoredAsItsPlaces) {
    const std::pair<const char*, Decimal> choices[]{{"1 000", -3}, {"100", -2}, {"5", *Decimal::parse("0.5")},
                                                    {"1", 0},      {"0.01", 2}, {"0.001", 3}};
    for (const auto& [choice, places] : choices) {
        openWizard("FV", "01");
        while (step() != 16)
            user.click("Další");
        user.check("zaokrdokl").pick("zaokr", choice).click("Dokončit");
        EXPECT_EQ(unit("FV", "01")[syjedn::zaokr], places) << choice;
        openWizard("FV", "01");
        while (step() != 16)
            user.click("Další");
        EXPECT_EQ(user.text("zaokr"), choice) << "shown again as chosen";
        user.click("Skončit").closeWindow();
    }
}

TEST_F(UnitWizard, APaymentOrderUnitTakesTheBankUnitsAccount) {
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("BA", "01"));
    units.update(
        {{syjedn::ucet2, 19}, {syjedn::ucet3, 300}, {syjedn::banazev, "Naše banka"}, {syjedn::mena, "EUR"}});
    newUnit("BP", "02", "Příkazy EUR")
        .click("Další")
        .pick("dono", "01")
        .click("Další")
        .click("Další")
        .click("Další");
    EXPECT_EQ(step(), 5);
    user.pick("omodul", "BA").pick("ojednno", "01").click("Další");
    user.pick("skno", "01").click("Další");
    EXPECT_EQ(user.text("ucno") + user.text("mena"), "01EUR");
    user.pick("ucetno", "261").click("Další").pick("prno", "01");
    while (step() != 11)
        user.click("Další");
    EXPECT_EQ(user.text("banazev"), "Naše banka");
    EXPECT_EQ(user.text("ucet2"), "0000000019");
}

} // namespace
} // namespace tavelorn
