#include "core/access/edit_lock.h"
#include "core/context/session.h"
#include "core/context/unit.h"
#include "core/writes/write_context.h"
#include "documents/saving/item_kind.h"
#include "exchange/documents/selection_export.h"
#include "handles/skcisl.h"
#include "handles/syeist.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/syuexp.h"
#include "platform/files/files.h"
#include "platform/formula/formula.h"
#include "platform/values/code_page.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A firm whose invoice units FV01 and FV02 export and whose received invoices (FP01) do not, with two
/// selective exports that the administrator runs from the menu: the issued invoices, and everything.
class SelectionExport : public testing::Test {
protected:
    SelectionExport() {
        books.changeUnit("FV", {{syjedn::export_, "1"}, {syjedn::impkod, "FV"}});
        Cursor units = books.unit("FV").open(syjedn::table, "jednno");
        EXPECT_TRUE(units.seek("FV", "01"));
        units.insert(Record(units.record()).set({{syjedn::jednno, "02"}}));
        books.addItem("A1");
        books.addItem("S", {{skcisl::serno, true}});
        books.write("FP", {{"A1", 10, 50}, {"S", 1, 300, "01", {"SN1"}}});
        first = books.write("FV", {{"A1", 2, 100}, {"S", 1, 500, "01", {"SN1"}}});
        second = books.write("FV", {{"A1", 1, 100}});
        Cursor settings = books.unit("FV").open(syuexp::table, "expkod");
        for (const auto& [code, condition, prefix] : {std::tuple{"FAKTURY", "LEFT(DOKLAD, 2) == 'FV'", "FA"},
                                                      std::tuple{"VSE", ".T.", "VS"}})
            settings.insert({{syuexp::expkod, code},
                             {syuexp::exppodm, condition},
                             {syuexp::expadr, "EXPORTY\\"},
                             {syuexp::exppred, prefix},
                             {syuexp::expprip, "EXP"}});
        makeFolder(shell.path() + "/EXPORTY");
        user.choose("Systém", "Přenosy dat", "Nastavení výběrového exportu");
    }

    /// Runs the export of the list's row, as the user does, and answers the numbers of the documents in the
    /// file that it tells of.
    QStringList run(int row, const QString& file) {
        user.pickRow("polozky", row).click("Exportovat");
        user.sees("Byl vytvořen exportní soubor \nEXPORTY\\" + file).click("OK");
        user.sees("Chcete soubor odeslat e-mailem?").click("Zrušit");
        return documentsIn("EXPORTY\\" + file);
    }

    static QStringList documentsIn(const QString& file) {
        QStringList documents;
        for (const QString& line : decode(readBytes(file)).split("\r\n", Qt::SkipEmptyParts)) {
            if (line.mid(4, 4) == "0000")
                documents << line.mid(8, 12);
        }
        return documents;
    }

    /// As the document window counts an edit when it opens the document for it.
    void countEdit(const DocumentNumber& document) {
        Cursor headers = openHeaders(books.unitOf(document));
        ASSERT_TRUE(headers.seek(document));
        ASSERT_TRUE(ZamkniD(headers, CountEdit::Yes));
        OdemkniD(headers);
    }

    QStringList log(const DocumentNumber& document) const {
        QStringList rows;
        for (const Record& row : books.unitOf(document).open(syeist::table, "cislopz").startingWith(document))
            rows << row[syeist::cislopz].trimmed() + " " + row[syeist::soubor] + " " + row[syeist::verze].toString(0);
        return rows;
    }

    TestShell shell;
    User& user = shell.logIn();
    Bookkeeper books{session().firm()};
    DocumentNumber first, second;
};

TEST_F(SelectionExport, EachSettingSendsItsSelectionOnceAndThenOnlyWhatChanged) {
    // The list is in the order of the codes: FAKTURY, MAINEXPORT, VSE, counted from 0.
    EXPECT_THAT(run(0, "FA0001.EXP"), ElementsAre(first.text(), second.text()));
    const QString lines = decode(readBytes("EXPORTY\\FA0001.EXP"));
    EXPECT_TRUE(lines.startsWith("FV  0000" + first.text())) << "no frame: " << lines.left(20);
    EXPECT_TRUE(lines.contains("SN1")) << "the serial number travels with its item";
    EXPECT_THAT(log(first), ElementsAre(first.text() + "FAKTURY FA0001.EXP 0"));

    // Another setting keeps its own log; the received invoices' unit does not export.
    EXPECT_THAT(run(2, "VS0001.EXP"), ElementsAre(first.text(), second.text()));
    EXPECT_THAT(run(0, "FA0002.EXP"), IsEmpty());

    countEdit(first);
    EXPECT_THAT(run(0, "FA0003.EXP"), ElementsAre(first.text()));
    EXPECT_THAT(log(first), ElementsAre(first.text() + "FAKTURY FA0001.EXP 0", first.text() + "FAKTURY FA0003.EXP 1",
                                        first.text() + "VSE VS0001.EXP 0"));
}

TEST_F(SelectionExport, RunsOfOneUnitAreHandledInTheOrderOfTheSelection) {
    const Unit other(session().firm(), "FV", "02");
    Cursor headers = openHeaders(other);
    Record copied = openHeaders(books.unit("FV")).record();
    const DocumentNumber third(QString("FV02") + first.text().mid(4));
    WriteContext asStored;
    asStored.servisni_stav = true;
    headers.insert(copied.set({{sypohb::doklad, third}}), asStored);
    Cursor selection = openHeaders(books.unit("FV"));
    selection.addIndex("serial", Formula("RIGHT(DOKLAD, 4) + LEFT(DOKLAD, 4)"));
    selection.orderBy("serial");

    const SelectionResult done = exportSelection(session().firm(), selection, {.file = "VYBER.EXP"});
    EXPECT_THAT(done.documents, ElementsAre(first, third, second));
    EXPECT_THAT(documentsIn("VYBER.EXP"), ElementsAre(first.text(), third.text(), second.text()));

    // Without the skip flag every document goes again, and is logged again.
    exportSelection(session().firm(), selection, {.file = "ZNOVU.EXP"});
    EXPECT_THAT(documentsIn("ZNOVU.EXP"), ElementsAre(first.text(), third.text(), second.text()));
    EXPECT_EQ(log(first).size(), 2);

    // A file that cannot be made is told of, and nothing counts as sent.
    SelectionResult nowhere;
    user.start([&] {
        nowhere = exportSelection(session().firm(), selection, {.file = "CHYBI\\VYBER.EXP", .skipSent = true});
    });
    user.sees("Soubor se nepodařilo otevřít.").click("OK");
    EXPECT_FALSE(nowhere.written);
    EXPECT_EQ(log(first).size(), 2);
}

} // namespace
} // namespace tavelorn
