/*
 * Takes the smaller code lists of the accounting, trade and service menus through adding,
 * refusing, changing and deleting rows, and checks the rules that single lists add: defaults of a
 * new rate, the codes an accounting group offers, the one preselected type. What the lists have in
 * common is tested from tables of cases, each run under a trace naming the list. Checks of stored
 * values reopen the table after the user has saved, so they see what was written and not what the
 * form shows.
 */
#include "accounting/module.h"
#include "handles/syjedn.h"
#include "handles/sztypy.h"
#include "handles/uccpna.h"
#include "handles/ucdphk.h"
#include "handles/uckurz.h"
#include "handles/ucmeny.h"
#include "platform/formula/formula.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

struct FurtherLists : EditorsTest {
    FurtherLists() : EditorsTest(registerAccounting) {}
};

TEST_F(FurtherLists, EachAddsARowRefusesItsKeyTwiceAndDeletesIt) {
    // One field of a row's key; picked tells whether it is chosen from a list or typed.
    struct Key {
        QString field, value;
        bool picked = false;
    };
    // A list with its menu path below Číselníky, the title of its form and the fields that
    // together make up its key. A rate, for one, is known by currency and date, so both are
    // entered. The cell is the text as the list shows it, which for dates differs from what is
    // typed: 1.7.2026 appears as 01.07.2026.
    struct Case {
        QStringList prompts;
        QString title;
        std::vector<Key> key;
        QString cell; ///< of the row in the list
    };
    const std::vector<Case> lists{
        {{"Účetní", "Kurzy měn"},
         "Definice kurzu měny",
         {{"mena", "EUR", true}, {"datum", "16.3.2026"}},
         "EUR"},
        {{"Účetní", "Dokladové účetní skupiny"},
         "Definice dokladové účetní skupiny",
         {{"kodp", "ZKOUS"}},
         "ZKOUS"},
        {{"Účetní", "Nákladové skupiny náhrad"}, "Účetní skupiny náhrad", {{"kodn", "ZKOUSKA"}}, "ZKOUSKA"},
        {{"Účetní", "Dopravní prostředky"}, "Definice dopravy", {{"doprava", "DODAVKA"}}, "DODAVKA"},
        {{"Účetní", "Tuzemské cestovní náhrady"}, "Definice náhrad", {{"datum", "1.7.2026"}}, "01.07.2026"},
        {{"Obchodní", "Typy dokladových slev"},
         "Definice typu dokladové slevy",
         {{"slkat", "VELKOOBCH"}},
         "VELKOOBCH"},
        {{"Servisní", "Typy servisních zásahů"},
         "Definice typu servisního zásahu",
         {{"typ", "ZARUKA"}},
         "ZARUKA"},
        {{"Obchodní", "Typy objednávek přijatých"},
         "Definice typu objednávky",
         {{"typ", "ZAKAZKA"}},
         "ZAKAZKA"},
        {{"Servisní", "Typy závad"}, "Definice typu závad", {{"zavada", "PRASKLINA"}}, "PRASKLINA"},
    };
    for (const auto& [prompts, title, key, cell] : lists) {
        SCOPED_TRACE(prompts.join(" / ").toStdString());
        // Run twice for each list, so the second row has exactly the key of the first.
        const auto typeKey = [&] {
            for (const auto& [field, value, picked] : key)
                picked ? user.pick(field, value) : user.type(field, value);
        };
        user.choosePath(QStringList{"Číselníky"} + prompts).click("Nový");
        EXPECT_EQ(user.title(), title);
        typeKey();
        user.click("Uložit").click("Nový");
        typeKey();
        user.click("Uložit").sees("již existuje").click("OK");
        EXPECT_EQ(user.title(), title) << "a refused row stays open";
        // The refused row is still unsaved in its form; OK to the warning drops it, leaving the
        // first row to be deleted.
        user.click("Skončit").sees("nejsou uloženy").click("OK");
        // Lists may hold rows of their own beforehand, so the deletion is measured against the
        // count just before it.
        const int rows = int(user.column("polozky", user.headers("polozky").front()).size());
        user.pick("polozky", cell);
        user.click("Smazat").sees("Opravdu").click("OK");
        EXPECT_EQ(user.column("polozky", user.headers("polozky").front()).size(), rows - 1);
        user.closeWindow();
    }
}

TEST_F(FurtherLists, ARateStartsOnTheWorkingDayInTheCurrencysAmount) {
    // Set before the form is opened, because the new rate takes its date from it.
    session().gdatum = Date(2026, 3, 16);
    openTable(syjedn::table, "jednno");
    Cursor currencies = openTable(ucmeny::table, "mena");
    ASSERT_TRUE(currencies.seek("EUR"));
    // An amount other than the form's starting 1 shows below that the rate follows the currency.
    currencies.update({{ucmeny::jednotka, 100}, {ucmeny::popis, "Euro"}});
    user.choose("Číselníky", "Účetní", "Kurzy měn").click("Nový");
    EXPECT_EQ(user.text("datum"), "16.03.2026");
    // A decimal comma: this is one, to three places, not a thousand.
    EXPECT_EQ(user.text("jednotka"), "1,000");
    EXPECT_THAT(user.column("mena", ""), testing::Not(testing::Contains("Kč")))
        << "the home currency has no rate";
    user.pick("mena", "EUR");
    EXPECT_EQ(user.text("text6"), "Euro");
    user.type("stred", "24,5").click("Uložit");
    Cursor rates = openTable(uckurz::table, "kurz");
    ASSERT_TRUE(rates.seek("EUR"));
    // Never typed: picking EUR replaced the starting 1 with the currency's 100.
    EXPECT_EQ(rates[uckurz::jednotka], 100);
    EXPECT_EQ(rates[uckurz::stred], 24.5_d);
    // The date comes filled in, so it has to be emptied to see that it is required.
    user.click("Nový").pick("mena", "EUR").type("datum", "").click("Uložit").sees("Není vyplněn").click("OK");
}

TEST_F(FurtherLists, AnAccountingGroupOffersPurchaseCodesForPurchasesAndSaleCodesForSales) {
    Cursor codes = openTable(ucdphk::table, "dphkod");
    // The two codes differ in their flag alone: md puts ZNA among the purchase codes, dal puts ZPR
    // among the sale codes.
    codes.insert({{ucdphk::dphkod, "ZNA"}, {ucdphk::md, true}});
    codes.insert({{ucdphk::dphkod, "ZPR"}, {ucdphk::dal, true}});
    user.choose("Číselníky", "Účetní", "Dokladové účetní skupiny").click("Nový");
    // Opens the list, keeps the codes beginning with Z, so that others in the table do not disturb
    // the comparison, and closes it with ESC before the next is opened.
    const auto offered = [this](const QString& list) {
        QStringList ours;
        user.click(list);
        for (const QStringList& row : user.rows(list))
            if (!row.isEmpty() && row[0].startsWith(u'Z'))
                ours << row[0];
        user.press("ESC");
        return ours;
    };
    EXPECT_EQ(offered("dphnak"), QStringList{"ZNA"});
    EXPECT_EQ(offered("dphprod"), QStringList{"ZPR"});
}

// The types of interventions and those of received orders, each in a table of its own.
TEST_F(FurtherLists, OneInterventionTypeIsPreselected) {
    const auto add = [this](const QString& type, bool preselected) {
        user.click("Nový").type("typ", type);
        if (preselected)
            user.check("druh");
        user.click("Uložit");
    };
    // Reads the marks from the table itself, in order of type, so a mark left behind on an earlier
    // row would show up as a second entry.
    const auto preselected = [](const QString& table) {
        QStringList marked;
        for (const Record& type : session().firm().open(table, "TYP").all())
            if (type[sztypy::druh] == 1)
                marked << type[sztypy::typ];
        return marked;
    };
    for (const auto& [prompts, table] :
         {std::pair{QStringList{"Servisní", "Typy servisních zásahů"}, "SZTYPY01"},
          std::pair{QStringList{"Obchodní", "Typy objednávek přijatých"}, "OPTYPY01"}}) {
        SCOPED_TRACE(table);
        user.choosePath(QStringList{"Číselníky"} + prompts);
        add("OPRAVA", true);
        add("ZARUKA", false);
        // Adding an unmarked type leaves the mark where it was.
        EXPECT_THAT(preselected(table), ElementsAre("OPRAVA"));
        add("REVIZE", true);
        // Saving a newly marked type takes the mark from OPRAVA, though that row was not opened.
        EXPECT_THAT(preselected(table), ElementsAre("REVIZE"));
        user.click("Nový").pick("fmodul", "FV").pick("fjednno", "01").type("typ", "FAKT").click("Uložit");
        Cursor types = session().firm().open(table, "TYP");
        ASSERT_TRUE(types.seek(QString("FAKT")));
        // Module and unit are picked separately and stored in two fields; joined, FV and 01 name
        // the unit FV01.
        EXPECT_EQ(types[sztypy::fmodul] + types[sztypy::fjednno], "FV01");
        user.closeWindow();
    }
}

// The claims' intervention types, opened as the claim module's code-list menu opens them, refuse a second row
// of a code that is there, as the service types do.
TEST_F(FurtherLists, AClaimTypeCodeIsRefusedTwice) {
    for (const QString table : {"SZTYPY", "RETYPY"}) {
        SCOPED_TRACE(table);
        user.start([table] {
            // For SZTYPY the formula reads GENCISL("SZTYPY", "Typy zásahů", "01", "typ",
            // "sztyed"); the rows land in the table named with the unit appended, SZTYPY01, which
            // is where they are counted below.
            Formula("GENCISL(\"" + table + "\", \"Typy zásahů\", \"01\", \"typ\", \"sztyed\")").evaluate();
        });
        user.click("Nový").type("typ", "OPRAVA").click("Uložit");
        user.click("Nový")
            .type("typ", "OPRAVA")
            .click("Uložit")
            .sees("Záznam s tímto kódem již existuje.")
            .click("OK");
        // Closes the form with the refused row, which may ask about unsaved changes; the second
        // close is for the list beneath.
        user.closeWindow();
        if (user.isAsked("Změny nejsou uloženy"))
            user.click("OK");
        user.closeWindow();
        int repairs = 0;
        // Counts in the table, since the message alone would not prove that no second row was
        // written. Codes are trimmed so that padding cannot hide a match.
        for (const Record& type : session().firm().open(table + "01", "TYP").all())
            repairs += type[sztypy::typ].trimmed() == u"OPRAVA";
        EXPECT_EQ(repairs, 1);
    }
}

TEST_F(FurtherLists, AKeyThatMayChangeCannotBecomeAnotherRowsKey) {
    // Gives the travel allowances a row to edit. The other rows named below are not added here, so
    // the firm must already have them, including the allowance of 1 January 2025.
    openTable(uccpna::table).insert({{uccpna::datum, Date(2025, 3, 1)}});
    // The row to open, its key field, a key that another row holds, a free key, and that free key
    // as the list shows it.
    struct Case {
        QString prompt, row, key, other, changed, shown;
    };
    const std::vector<Case> lists{
        {"Nákladové skupiny náhrad", "CESTOVNE", "kodn", "NADLIMIT", "JIZDNE", "JIZDNE"},
        {"Dopravní prostředky", "VLAK", "doprava", "AUTOBUS", "RYCHLIK", "RYCHLIK"},
        {"Tuzemské cestovní náhrady", "01.03.2025", "datum", "1.1.2025", "1.2.2025", "01.02.2025"},
    };
    for (const auto& [prompt, row, key, other, changed, shown] : lists) {
        SCOPED_TRACE(prompt.toStdString());
        user.choose("Číselníky", "Účetní", prompt).pick("polozky", row).click("Opravit");
        // Taking another row's key is refused and the form stays open, so a free key can be typed
        // over it and saved.
        user.type(key, other).click("Uložit").sees("již existuje").click("OK");
        user.type(key, changed).click("Uložit");
        EXPECT_THAT(user.column("polozky", user.headers("polozky").front()), testing::Contains(shown));
        user.closeWindow();
    }
}

} // namespace
} // namespace tavelorn
