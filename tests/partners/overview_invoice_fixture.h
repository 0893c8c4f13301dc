#pragma once

#include "handles/symods.h"
#include "support/bookkeeper.h"
#include "support/pdf_text.h"
#include "support/test_shell.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavelorn {

/// The administrator, logged in, who prints an issued invoice from the customer overview.
struct OverviewInvoiceFixture : testing::Test {
    OverviewInvoiceFixture() {
        shell.logIn();
        books.emplace(session().firm());
    }

    /// QX9 received 2 at 10 and then 3 at 12, QY8 4 at 20, with the invoices switched to keeping stock
    /// prices.
    void twoLayersKeptByTheInvoices() {
        books->addItem("QX9");
        books->addItem("QY8");
        books->write("FP", {{"QX9", 2, 10}});
        books->write("FP", {{"QX9", 3, 12}, {"QY8", 4, 20}});
        Cursor modules = openTable(symods::table, "kod");
        ASSERT_TRUE(modules.seek("FV"));
        modules.update({{symods::issklad, true}, {symods::skcena, true}});
    }

    /// The text of the overview's first invoice, printed from its "Faktury" page into a PDF file.
    void printFromTheOverview(QString& text) {
        user.choose("Číselníky", "Obchodní", "Přehled zákazníků")
            .page("Faktury")
            .pickRow("info.fv.seznam", 0);
        user.click("info.fv.tisk");
        while (user.isAsked("")) // the test firm's own address and numbers are not filled in
            user.click("OK");
        ASSERT_EQ(user.title(), "Správce tisku");
        const QString file = shell.path() + "/faktura.pdf";
        user.click("soubor").pick("sbtyp", "PDF").click("Tisk").picksFile(file);
        text = pdfText(file);
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

} // namespace tavelorn
