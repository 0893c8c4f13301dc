#include "consistency/consistency.h"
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

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

TEST_F(ProductionOrder, Explore) {
    user.press("ALT+K");
    user.press("v");
    user.picture("/tmp/vy_reg.png");
    alt("Nový doklad");
    user.picture("/tmp/vy_new.png");
    std::cerr << user.title().toStdString() << "\n";
    for (const auto& k : user.accessKeys())
        std::cerr << QString(k.first).toStdString() << "=" << k.second.toStdString() << " ";
}

} // namespace
} // namespace tavelorn
