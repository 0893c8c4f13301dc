// The small code lists of the stock: each editor under its caption, its key taken to its width and case and
// refused when another row has it, and the lists refusing to act on a row that another login deleted.

#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "handles/skdopr.h"
#include "handles/skjelo.h"
#include "handles/skkomo.h"
#include "handles/skobci.h"
#include "handles/syutyp.h"
#include "handles/vkjelo.h"
#include "stock_codelists/module.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

using namespace testing;

const QString goneRow = "Není vybrán žádný záznam, nebo jej mezitím někdo odstranil.";

struct SmallList {
    const char* menu;
    const char* caption; ///< of the editor
    const char* key;     ///< the key's box
    int width;
    bool upper; ///< else the case is left to the program
    /// Two rows, the first in the list's order first; the first one's key.
    std::function<QString(Cursor&)> rows;
    TableStem table;
    const char* tag;
};

const std::vector<SmallList> lists{
    {"Druhy dopravy", "Definice položky číselníku typu dopravy", "doprava", 10, true,
     [](Cursor& t) {
         t.insert({{skdopr::doprava, "AUTO"}, {skdopr::popis, "Auto"}});
         t.insert({{skdopr::doprava, "POSTA"}, {skdopr::popis, "Pošta"}});
         return QString("AUTO");
     },
     skdopr::table, "doprava"},
    {"Druhy obalů", "Definice obalu", "obalkod", 10, false,
     [](Cursor& t) {
         t.insert({{skobci::obalkod, "BEDNA"}, {skobci::popis, "Bedna"}});
         t.insert({{skobci::obalkod, "PALETA"}, {skobci::popis, "Paleta"}});
         return QString("BEDNA");
     },
     skobci::table, "obalkod"},
    {"Lokace výkonů", "Definice lokace výkonu", "lokace", 2, false,
     [](Cursor& t) {
         t.insert({{vkjelo::lokace, "A1"}, {vkjelo::loknazev, "Dílna"}});
         t.insert({{vkjelo::lokace, "B1"}, {vkjelo::loknazev, "Terén"}});
         return QString("A1");
     },
     vkjelo::table, "lokace"},
    {"Skladové lokace", "Definice skladové lokace", "lokace", 2, false,
     [](Cursor& t) {
         t.insert({{skjelo::lokace, "A1"}, {skjelo::loknazev, "Sklad A1"}});
         return QString("01");
     },
     skjelo::table, "lokace"},
};

struct SmallListsRows : EditorsTest {
    SmallListsRows() : EditorsTest(registerStockCodeLists) {}
    User& open(const char* menu) { return user.choose("Číselníky", "Skladové", menu); }
    void leaveEditor() {
        user.click("Skončit");
        if (user.isAsked("bez uložení"))
            user.click("OK");
    }
};

// One character over the width is cut off or refused as too long; a key of another row is refused.
TEST_F(SmallListsRows, EachEditorHasItsCaptionAndKeepsItsKeyToItsWidthAndCase) {
    for (const SmallList& list : lists) {
        SCOPED_TRACE(list.menu);
        Cursor table = openTable(list.table, list.tag);
        const QString taken = list.rows(table);
        open(list.menu).click("Nový");
        EXPECT_TRUE(user.title().contains(list.caption)) << user.title();
        const QString typed = QString("abcdefghijklmnop").left(list.width + 1);
        const QString kept = list.upper ? typed.left(list.width).toUpper() : typed.left(list.width);
        user.type(list.key, typed).press("TAB");
        if (user.text(list.key).compare(kept, list.upper ? Qt::CaseSensitive : Qt::CaseInsensitive) != 0) {
            EXPECT_TRUE(
                user.notices().join("\n").contains(QString("Nejvyšší počet znaků je %1").arg(list.width)))
                << user.text(list.key).toStdString();
            user.retype(list.key, typed.left(list.width)).press("TAB");
        }
        EXPECT_EQ(user.text(list.key).compare(kept, list.upper ? Qt::CaseSensitive : Qt::CaseInsensitive), 0)
            << user.text(list.key).toStdString();
        user.retype(list.key, list.upper ? taken.toLower() : taken).click("Uložit").sees("již existuje");
        user.click("OK");
        leaveEditor();
        user.closeWindow();
    }
}

// The list still shows the row that another login deleted; editing or deleting it is refused with the message
// that the row is gone, and the other row stays.
TEST_F(SmallListsRows, ARowDeletedMeanwhileIsNotActedOn) {
    for (const char* action : {"Opravit", "Smazat"}) {
        for (SmallList list : lists) {
            if (QString(list.menu) == "Skladové lokace")
                continue; // held with the other lists of the program
            SCOPED_TRACE(QString(list.menu) + " " + action);
            Cursor table = openTable(list.table, list.tag);
            const QString first = list.rows(table);
            const qint64 rows = table.all().count();
            open(list.menu).pick("polozky", first);
            const QString title = user.title();
            Cursor doomed = openTable(list.table, list.tag);
            ASSERT_TRUE(doomed.seek(first));
            {
                GuardedTransaction transaction(doomed.database());
                MainDele(doomed);
                transaction.commit();
            }
            user.click(action).sees(goneRow).click("OK");
            EXPECT_EQ(user.title(), title);
            EXPECT_EQ(openTable(list.table).all().count(), rows - 1);
            user.closeWindow();
            for (Cursor rest = openTable(list.table, list.tag); rest.top();) {
                GuardedTransaction transaction(rest.database());
                MainDele(rest);
                transaction.commit();
            }
        }
    }
}

// A task type: "Typ úkolu", its code ten capitals; one deleted meanwhile is not acted on.
TEST_F(SmallListsRows, ATaskTypeKeepsItsCodeAndIsNotActedOnDeleted) {
    Cursor types = openTable(syutyp::table, "ukoltyp");
    types.insert({{syutyp::ukoltyp, "OPRAVA"}, {syutyp::popis, "OPRAVA"}});
    types.insert({{syutyp::ukoltyp, "SERVIS"}, {syutyp::popis, "SERVIS"}});
    user.choose("Číselníky", "Ostatní", "Typy úkolů").click("Nový");
    EXPECT_TRUE(user.title().contains("Typ úkolu")) << user.title();
    user.type("ukoltyp", "abcdefghijk").press("TAB");
    if (user.text("ukoltyp") != "ABCDEFGHIJ") {
        EXPECT_TRUE(user.notices().join("\n").contains("Nejvyšší počet znaků je 10"))
            << user.text("ukoltyp").toStdString();
        user.retype("ukoltyp", "abcdefghij").press("TAB");
    }
    EXPECT_EQ(user.text("ukoltyp"), "ABCDEFGHIJ");
    leaveEditor();
    for (const char* action : {"Opravit", "Smazat"}) {
        SCOPED_TRACE(action);
        if (!types.seek("OPRAVA"))
            types.insert({{syutyp::ukoltyp, "OPRAVA"}, {syutyp::popis, "OPRAVA"}});
        user.closeWindow();
        user.choose("Číselníky", "Ostatní", "Typy úkolů").pick("polozky", "OPRAVA");
        ASSERT_TRUE(types.seek("OPRAVA"));
        {
            GuardedTransaction transaction(types.database());
            MainDele(types);
            transaction.commit();
        }
        user.click(action).sees(goneRow).click("OK");
        ASSERT_TRUE(types.seek("SERVIS"));
    }
}

// A commodity deleted meanwhile in the same way.
TEST_F(SmallListsRows, ACommodityDeletedMeanwhileIsNotActedOn) {
    Cursor commodities = openTable(skkomo::table, "komodita");
    for (const char* action : {"Opravit", "Smazat"}) {
        SCOPED_TRACE(action);
        commodities.insert({{skkomo::komodita, "KAVA"}, {skkomo::popis, "Káva"}});
        commodities.insert({{skkomo::komodita, "CAJ"}, {skkomo::popis, "Čaj"}});
        open("Komodity").pick("polozky", "KAVA");
        const QString title = user.title();
        ASSERT_TRUE(commodities.seek("KAVA"));
        {
            GuardedTransaction transaction(commodities.database());
            MainDele(commodities);
            transaction.commit();
        }
        user.click(action).sees(goneRow).click("OK");
        EXPECT_EQ(user.title(), title);
        ASSERT_TRUE(commodities.seek("CAJ"));
        EXPECT_EQ(commodities[skkomo::popis], "Čaj");
        user.closeWindow();
        GuardedTransaction transaction(commodities.database());
        MainDele(commodities);
        transaction.commit();
    }
}

} // namespace
} // namespace tavelorn
