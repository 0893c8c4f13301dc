// The serial numbers of released items: as many marked for release as are released, the product of a
// production order up to what it makes.

#include "documents/checks/serial_numbers.h"
#include "documents/framework/document_opening.h"
#include "documents/module.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

/// An order of five pieces of SN, which is kept by serial number, released as far as `released` with
/// `marked` of its five numbers marked for release; as the document's window holds it before a save.
struct ReleasedSerials : testing::Test {
    ReleasedSerials() {
        books.on(Date(2026, 3, 2));
        books.addItem("SN", {{skcisl::serno, true}, {skcisl::vyrno, true}});
    }

    int check(const QString& module, Decimal released, int marked, bool product = false) {
        const DocumentNumber order = books.write(module, {{"SN", 5, 200}});
        EditedDocument document(books.unitOf(order));
        EXPECT_TRUE(nactidata(document, order));
        document.loadCopies();
        Cursor& items = document.items();
        items.top();
        items.update({{skpzhb::mnpovo, released}, {skpzhb::hlav, product}, {skpzhb::zmena, true}});
        for (int number = 1; number <= 5; ++number)
            document.serialNumbers()->insert({{skschb::cislopz, items[skpzhb::cislopz]},
                                              {skschb::lokace, items[skpzhb::lokace]},
                                              {skschb::kod, items[skpzhb::kod]},
                                              {skschb::scislo, QString("S%1").arg(number)},
                                              {skschb::mnoz, 1},
                                              {skschb::urrez, number <= marked ? "P" : ""}});
        return KONTROLASERC(document);
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments}};
    Bookkeeper books{firm.database()};
};

TEST_F(ReleasedSerials, AsManyNumbersAreMarkedAsAreReleased) {
    struct Case {
        const char* module;
        Decimal released;
        int marked;
        bool product;
        int answer;
    };
    const Case cases[]{
        {"OP", 4, 4, false, 0}, {"OP", 4, 5, false, 18}, {"OP", 4, 3, false, 18},
        {"VY", 4, 5, true, 0},  {"VY", 4, 3, true, 18},  {"VY", 4, 5, false, 18},
    };
    for (const Case& each : cases)
        EXPECT_EQ(check(each.module, each.released, each.marked, each.product), each.answer)
            << each.module << " released " << each.released.toString().toStdString() << ", marked "
            << each.marked << (each.product ? ", the product" : "");
}

/// Five pieces of SN in stock, S1 … S5, of which another order has one released, and an order of five that
/// names all five numbers. SN's numbers are recorded as it is made, so they go with it wherever it moves.
struct ReservationOfNumbers : testing::Test {
    ReservationOfNumbers() {
        books.on(Date(2026, 3, 2));
        books.addItem("SN", {{skcisl::serno, true}, {skcisl::vyrno, true}});
        books.write("FP", {{.kod = "SN", .mnoz = 5, .price = 100, .serialNumbers = numbers}});
        books.permit(books.write("OP", {{"SN", 1, 200}}));
        order = books.write("OP", {{.kod = "SN", .mnoz = 5, .price = 200, .serialNumbers = numbers}});
    }

    const QStringList numbers{"S1", "S2", "S3", "S4", "S5"};
    TestFirm firm{{registerRules, registerUi, registerDocuments}};
    Bookkeeper books{firm.database()};
    DocumentNumber order;
    User user;
};

// Four are released, as the stock allows, and all five numbers are marked for release: the save asks for
// the numbers of the item and writes nothing.
TEST_F(ReservationOfNumbers, TheReservationWindowSavesNoMoreNumbersMarkedThanItReleases) {
    user.start([this] { showNamedWindow("reze" + order.text(), "skreze", {"OP", "01", 0, order, ""}); });
    user.click("Povolit").click("Uložit");
    EXPECT_EQ(user.title(), "Sériová čísla");
    EXPECT_EQ(books.request(order, 0)[skpzhb::mnpovo], 0_d);
    user.closeWindow();
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

} // namespace
} // namespace tavelorn
