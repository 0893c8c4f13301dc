#pragma once

#include "core/context/shared_tables.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/document_windows.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skvkus.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"
#include "ui/launchers/launchers.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tavelorn {

/// A firm whose received orders raise production orders of VY01 for the product S1, made of 2 × K1 and
/// 1 × K2, and whose production unit keeps the components on the product row.
class OrderProductionFixture : public testing::Test {
protected:
    /// The firm also keeps the further items, added before S1, and sells at 100 each of the priced codes.
    explicit OrderProductionFixture(const QStringList& further = {}, const QStringList& priced = {"S1"}) {
        shell.logIn();
        books.emplace(session().firm());
        for (const QString& code : QStringList{"K1", "K2"} + further)
            books->addItem(code);
        books->addItem("S1", {{skcisl::rozklad, true}});
        for (const QString& code : priced)
            books->addSalePrice(code, 100);
        books->write("FP", {{"K1", 10, 30}, {"K2", 10, 20}});
        Cursor breakdown = books->unit("SK").open(skvkus::table);
        for (const auto& [code, quantity] : {std::pair{"K1", 2}, std::pair{"K2", 1}})
            breakdown.insert({{skvkus::kod, "S1"},
                              {skvkus::typ, "SK"},
                              {skvkus::kompkod, code},
                              {skvkus::mnoz, quantity}});
        shell.set("POULOZENI", QString("VYROBAZOBJ"), {"OP"});
        shell.set("VYMODUL", QString("VY"), {"OP"});
        shell.set("VYJEDNNO", QString("01"), {"OP"});
        session().gsklokace = "01";
    }

    /// A received order of S1 in this quantity, typed by the user, and after it one piece of each further
    /// code.
    DocumentNumber enterOrder(const QString& quantity, const QStringList& further = {}) {
        user.start([] { GENMODUL("OP"); }).click("Nový doklad");
        user.page("Plátce").type("prkod", "ALFA");
        user.click("Vlož");
        user.type("kod", "S1").page("Cena").type("neuctmn", quantity).press("TAB").click("Ulož");
        for (const QString& code : further)
            user.type("kod", code).page("Cena").type("neuctmn", "1").press("TAB").click("Ulož");
        user.click("Skončit");
        // The order is saved, and so is each production order that its save makes; each offers its print.
        user.click("Uložit").sees("Doklad byl uložen. Chcete jej vytisknout?").press("ESC");
        user.sees("Doklad byl uložen. Chcete jej vytisknout?").press("ESC");
        while (user.isAsked("Doklad byl uložen. Chcete jej vytisknout?"))
            user.press("ESC");
        Cursor headers = openHeaders(books->unit("OP"));
        EXPECT_TRUE(headers.seek(Prefix{QString("OP01")}));
        return headers[sypohb::doklad];
    }

    void changeOrder(const DocumentNumber& order, const QString& quantity) {
        user.start([order] { openDocument(order); }).click("uloz");
        user.click("Edituj");
        user.page("Cena").type("neuctmn", quantity).press("TAB").click("Ulož");
        user.click("Uložit");
    }

    std::vector<Record> productions() {
        Cursor headers = openHeaders(books->unit("VY"));
        return headers.startingWith(Prefix{QString("VY01")}).records();
    }

    Record productRow(const DocumentNumber& production) {
        for (const Record& row : books->lines(production))
            if (row[skpzhb::hlav] && row[skpzhb::skstr] && !row[skpzhb::zruseno])
                return row;
        ADD_FAILURE() << "no product row";
        return {};
    }

    /// Sets the levels of the production order's product row, as its issues and receipts would have left
    /// them.
    void setProductRow(const DocumentNumber& production, const Changes& levels) {
        Cursor rows = books->unit("VY").open(skpzhb::table, "cislopz");
        ASSERT_TRUE(rows.locate([&](const Record& row) {
            return row[skpzhb::cislopz].startsWith(production.text()) && row[skpzhb::hlav] &&
                   row[skpzhb::skstr];
        }));
        rows.update(levels);
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

} // namespace tavelorn
