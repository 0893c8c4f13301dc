#pragma once

#include "core/context/shared_tables.h"
#include "handles/sypohb.h"
#include "set_of_two.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavelorn {

/// A firm that makes the set S1 of 2 × K1 (bought at 30), 1 × K2 (bought at 20) and 1 × the work PRACE in
/// its production orders of VY01, which the user writes by the keyboard.
class ProductionOrderFixture : public testing::Test {
protected:
    ProductionOrderFixture() {
        shell.logIn();
        books.emplace(session().firm());
        for (const char* code : {"K1", "K2"})
            books->addItem(code);
        books->addWork("PRACE");
        books->write("FP", {{"K1", 10, 30}, {"K2", 10, 20}});
        addSetOfTwo(*books, "PRACE");
    }

    void fill(const QString& field, const QString& text) { user.retype(field, text); }
    void alt(const QString& caption) { user.pressAccessKey(caption); }

    /// A new order from the register, for the partner ALFA, of the product by its set definition.
    void newOrderOf(const QString& product) {
        user.press("ALT+L");
        user.press("v");
        alt("Nový doklad");
        fill("prkod", "ALFA");
        user.press("TAB");
        alt("Výrobek");
        fill("kodsest", product);
        user.press("TAB");
    }

    void save() {
        alt("Uložit");
        user.sees("Chcete jej vytisknout?").press("ESC");
    }

    /// The last order of VY01.
    DocumentNumber last() {
        Cursor headers = openHeaders(books->unit("VY"));
        headers.seekLast(Prefix{QString("VY01")});
        return headers[sypohb::doklad];
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

} // namespace tavelorn
