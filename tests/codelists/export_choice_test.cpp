#include "code_lists_test.h"

#include <QFile>

#include "codelists/transfer/exchange_file.h"
#include "handles/skobci.h"
#include "platform/formula/formula.h"

namespace tavelorn {
namespace {

struct ExportChoice : CodeListsTest {
    ExportChoice() {
        for (const QString code : {"PAL", "KRAB", "KOS"})
            kinds().insert(Changes{{skobci::obalkod, code}, {skobci::popis, "Obal " + code}});
    }
    QString path(const QString& name) const { return firm.path() + "/" + name; }
    static Cursor kinds() { return openTable(skobci::table, "obalkod"); }
    User& exportFrom(const QString& call) {
        user.start([call] { runCommand(call); });
        return user.click("Aktualizovat").choose("Export do souboru…");
    }
};

// The list opened with the start value K shows KOS and KRAB, in key order; the export writes those rows and
// no other. A table without an export date has no check box for the latest changes.
TEST_F(ExportChoice, WritesTheListedRowsInTheirOrder) {
    exportFrom("GENCISL('SKOBCI', 'Obaly', '01', 'obalkod', '', '', '', '', '', 'K')");
    EXPECT_EQ(user.title(), "Export položek číselníku");
    EXPECT_FALSE(user.isVisible("poslexp"));
    EXPECT_THAT(user.column("seznam", user.headers("seznam").value(0)), ElementsAre("Kód obalu", "Popis"));
    user.type("soubor", path("obaly.dbf")).click("Export");
    QStringList written;
    for (const Record& row : readExchangeFile(path("obaly.dbf")).rows)
        written << row.value("OBALKOD").text().trimmed();
    EXPECT_THAT(written, ElementsAre("KOS", "KRAB"));
}

// A field is left out by clicking its item or by Enter on it, and the file then lacks it; Enter on the list
// chooses a field and does not write the file.
TEST_F(ExportChoice, AFieldIsLeftOutByAClickOrByEnter) {
    for (const bool byEnter : {false, true}) {
        SCOPED_TRACE(byEnter ? "Enter" : "click");
        const QString name = path(byEnter ? "enter.dbf" : "click.dbf");
        exportFrom("GENCISL('SKOBCI', 'Obaly', '01', 'obalkod')").type("soubor", name);
        if (byEnter)
            user.tabTo("seznam").press("ENTER"); // on the first item, the code
        else
            user.pick("seznam", "Kód obalu");
        EXPECT_FALSE(QFile::exists(name)) << "Enter wrote the file";
        if (QFile::exists(name))
            continue;
        user.click("Export");
        EXPECT_LT(readExchangeFile(name).structure->indexOf(u"OBALKOD"), 0);
        EXPECT_GE(readExchangeFile(name).structure->indexOf(u"POPIS"), 0);
        user.closeWindow();
    }
}

// A field that is clicked twice is chosen again; cancelling the file dialog empties the name, and the export
// then refuses with its message and stays open.
TEST_F(ExportChoice, ACancelledFileDialogLeavesNoNameAndTheExportRefuses) {
    exportFrom("GENCISL('SKOBCI', 'Obaly', '01', 'obalkod')");
    user.pick("seznam", "Kód obalu").pick("seznam", "Kód obalu");
    user.type("soubor", path("obaly.dbf")).click("vsoubor").cancelsFile();
    EXPECT_EQ(user.text("soubor"), "");
    user.click("Export").sees("Není zadán výstupní soubor").click("OK");
    EXPECT_EQ(user.title(), "Export položek číselníku");
    user.type("soubor", path("obaly.dbf")).click("Export");
    user.closeWindow();
    const ExchangeRows file = readExchangeFile(path("obaly.dbf"));
    EXPECT_GE(file.structure->indexOf(u"OBALKOD"), 0);
    EXPECT_EQ(file.rows.size(), 3u);
}

} // namespace
} // namespace tavelorn
