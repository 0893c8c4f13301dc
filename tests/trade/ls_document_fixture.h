#pragma once

#include "documents/framework/document_windows.h"
#include "handles/sypohb.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavelorn {

/// Goods A1 at 100 Kč without VAT, ten in stock; four of them make an LS document of 484 Kč.
class LsDocumentFixture : public testing::Test {
protected:
    LsDocumentFixture() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem("A1");
        books->addSalePrice("A1", 100_d);
        books->write("FP", {{"A1", 10, 60}});
        session().gsklokace = "01";
    }

    void startNew() { user.choose("Prodej", "Zakázkové listy").click("Nový doklad"); }

    /// The partner ALFA and an item of four A1.
    void addFour() {
        user.page("Plátce").type("prkod", "ALFA").press("TAB");
        user.click("Vlož").type("kod", "A1").page("Cena").type("neuctmn", "4").press("TAB").click("Ulož");
        user.click("Skončit");
    }

    DocumentNumber lastDocument() {
        Cursor headers = openHeaders(books->unit("LS"));
        headers.seekLast(Prefix{"LS01"});
        return headers[sypohb::doklad];
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

} // namespace tavelorn
