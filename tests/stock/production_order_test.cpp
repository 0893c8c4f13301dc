#include "consistency/consistency.h"
#include "core/context/shared_tables.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skvkus.h"
#include "handles/sypohb.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::IsEmpty;

class ProductionOrder : public testing::Test {
protected:
    ProductionOrder() {
        shell.logIn();
        books.emplace(session().firm());
        for (const char* code : {"K1", "K2"})
            books->addItem(code);
        books->addItem("S1", {{skcisl::rozklad, true}});
        books->addWork("PRACE");
        books->write("FP", {{"K1", 10, 30}, {"K2", 10, 20}});
        Cursor breakdown = books->unit("SK").open(skvkus::table);
        for (const auto& [type, code, quantity] :
             {std::tuple{"SK", "K1", 2}, std::tuple{"SK", "K2", 1}, std::tuple{"VK", "PRACE", 1}})
            breakdown.insert(
                {{skvkus::kod, "S1"}, {skvkus::typ, type}, {skvkus::kompkod, code}, {skvkus::mnoz, quantity}});
    }

    void reach(const QString& field) {
        for (int step = 0; step < 80 && user.focus() != field; ++step)
            user.press("TAB");
        if (user.focus() != field)
            throw UserFailure("Tab never reaches \"" + field + "\"; the focus stays in \"" + user.focus() + "\".");
    }
    void fill(const QString& field, const QString& text) {
        reach(field);
        user.press("CTRL+A").type(text);
    }
    void alt(const QString& caption) { user.pressAccessKey(caption); }

    DocumentNumber last() {
        Cursor headers = openHeaders(books->unit("VY"));
        headers.seekLast(Prefix{QString("VY01")});
        return headers[sypohb::doklad];
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

TEST_F(ProductionOrder, Explore) {
    user.press("ALT+K");
    user.press("v");
    alt("Nový doklad");
    alt("Vlož");
    user.sees("Nejprve zadejte kód výrobku.").press("ESC");
    alt("Výrobek");
    user.picture("/tmp/vy_2.png");
    reach("kodsest");
    std::cerr << "notice: " << user.notice().toStdString() << "\n";
    user.type("S1");
    user.press("TAB");
    user.picture("/tmp/vy_3.png");
    for (const auto& k : user.menuBarKeys())
        std::cerr << QString(k.first).toStdString() << "=" << k.second.toStdString() << " ";
    alt("Zakázka");
    fill("prkod", "ALFA");
    user.press("TAB");
    user.picture("/tmp/vy_4.png");
    alt("Uložit");
    user.sees("Chcete jej vytisknout?").press("ESC");
    for (const Record& row : books->lines(last()))
        std::cerr << QString(row[skpzhb::cislopz]).toStdString() << " " << QString(row[skpzhb::kod]).toStdString()
                  << " " << row[skpzhb::mnoz].toString(3).toStdString() << " "
                  << row[skpzhb::djcena].toString(3).toStdString() << " " << row[skpzhb::cena].toString(3).toStdString()
                  << " hlav=" << bool(row[skpzhb::hlav]) << " lok=" << QString(row[skpzhb::lokace]).toStdString() << "\n";
    for (const auto& p : checkBooks(session().firm()))
        std::cerr << "BOOKS: " << testing::PrintToString(p) << "\n";
}

} // namespace
} // namespace tavelorn
