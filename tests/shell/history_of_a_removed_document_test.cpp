// An entry of the recently opened documents whose document another user removed after it was opened.

#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "shell_test.h"
#include "support/bookkeeper.h"

namespace tavelorn {
namespace {

using HistoryOfARemovedDocument = ShellTest;

// Worked by hand: two invoices are opened and closed, so the history reads second, first. Another user then
// removes the first. Choosing it from "Poslední doklady" opens the document by its number; the document
// window cannot find its document, says so and does not open, so no window of that number is left. The second
// invoice still opens from its entry.
TEST_F(HistoryOfARemovedDocument, IsToldAndOpensNoWindow) {
    shell.logIn();
    Bookkeeper books(session().firm());
    const DocumentNumber first = books.write("FV", {{"A1", 1, 100}});
    const DocumentNumber second = books.write("FV", {{"A1", 2, 100}});
    user.choose("Prodej", "Faktury vydané").pickRow("doklady", 0).click("Detail").closeWindow();
    user.pickRow("doklady", 1).click("Detail").closeWindow();
    ASSERT_EQ(user.menu("Systém", "Poslední doklady"), (QStringList{second.text(), first.text()}));

    Cursor headers = openHeaders(books.unitOf(first));
    ASSERT_TRUE(headers.locate([&](const Record& header) { return header[sypohb::doklad] == first; }));
    headers.remove(WriteContext(books.unitOf(first)));

    user.choose("Systém", "Poslední doklady", first.text());
    bool told = false;
    while (user.isAsked("")) {
        told = true;
        user.click("OK");
    }
    EXPECT_TRUE(told) << "the missing document is reported";
    for (const QString& title : user.windows())
        EXPECT_FALSE(title.contains(first.text())) << title.toStdString();

    user.choose("Systém", "Poslední doklady", second.text());
    EXPECT_TRUE(user.title().contains(second.text())) << user.title().toStdString();
    user.closeWindow();
}

} // namespace
} // namespace tavelorn
