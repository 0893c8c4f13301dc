#include "core/context/shared_tables.h"
#include "core/writes/row_writes.h"
#include "handles/skcisl.h"
#include "handles/sypohb.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// An accountant works in several registers at once and comes back to one from the window menu.
class RegisterReopened : public testing::Test {
protected:
    RegisterReopened() {
        shell.logIn();
        books = std::make_unique<Bookkeeper>(session().firm());
        books->on(Date(2026, 4, 2));
        books->addWork("W", {{skcisl::dphprod, "N0"}, {skcisl::dphnak, "N0"}});
        books->write("FP", {{"W", 1, 400}});
        books->write("FP", {{"W", 1, 400}});
    }

    /// Two received invoices of 400 are found one after the other, the second with "Hledat další", which
    /// needs no window of its own.
    void searchTheReceivedInvoices() {
        user.choose("Nákup", "Faktury přijaté").clickCell("doklady", 0, "Částka");
        user.press("CTRL+F").type("400").press("ENTER");
        user.press("F3");
        EXPECT_EQ(user.currentRow("doklady"), 1);
    }

    TestShell shell;
    User& user = shell.user;
    std::unique_ptr<Bookkeeper> books;
};

TEST_F(RegisterReopened, AListBroughtForwardAfterASearchElsewhereShowsWhatIsStored) {
    const auto bankLine = [this] {
        const Unit unit = books->unit("BA");
        Record header = openHeaders(unit).newRecord();
        header.set({{sypohb::mena, "Kč"},
                    {sypohb::vystdat, Date(2026, 4, 2)},
                    {sypohb::devcastka, 250_d},
                    {sypohb::castka, 250_d},
                    {sypohb::ucstr, true},
                    {sypohb::nazev, "NEZNAMY"}});
        openHeaders(unit).insert(header, WriteContext(unit));
    };
    const struct {
        QStringList menu;
        QString module, window;
        std::function<void()> change;
    } registers[] = {
        {{"Prodej", "Faktury vydané"},
         "FV",
         "FV - Faktury vydané : 01 Faktury vydané",
         [this] {
             books->write("FV", {{"W", 1, 1000}});
         }},
        {{"Finance", "Banka"}, "BA", "BA - Banka : 01 Banka", bankLine},
    };
    for (const auto& r : registers) {
        SCOPED_TRACE(r.module.toStdString());
        // A list in an order without a tag is read into a copy of its rows.
        shell.set("TRIDDLE", "NAZEV", {.module = r.module});
        user.choosePath(r.menu);
        const int before = user.rows("doklady").size();
        searchTheReceivedInvoices();
        r.change();
        user.choose("Okno", r.window);
        EXPECT_EQ(user.rows("doklady").size(), before + 1);
        user.choose("Okno", "Zavřít všechna okna");
    }
}

} // namespace
} // namespace tavelorn
