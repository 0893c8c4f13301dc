// The save of a production order: each copy of one save a document of its own with its own first state, and
// the product's typed serial number stored with the product's own row.

#include "core/context/shared_tables.h"
#include "core/messages.h"
#include "documents/framework/basedoklad.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skvkus.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/systhb.h"
#include "platform/formula/registry.h"
#include "production_order_fixture.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

class ProductionOrderCopies : public ProductionOrderFixture {
protected:
    std::vector<DocumentNumber> orders() {
        std::vector<DocumentNumber> found;
        Cursor headers = openHeaders(books->unit("VY"));
        for (const Record& header : headers.startingWith(Prefix{QString("VY01")}))
            found.push_back(header[sypohb::doklad]);
        return found;
    }
};

// Worked by hand: three copies of S1 (2 × K1, 1 × K2, 1 × PRACE and the product's row) are three documents,
// each with one history row, of the first state ZADANY, entered by the user who saved, and each with its four
// items under its own id, none sharing an item with another.
TEST_F(ProductionOrderCopies, EachCopyHasItsOwnFirstStateAndItsOwnItems) {
    newOrderOf("S1");
    fill("pocetulozeni", "3");
    user.press("TAB");
    save();
    const std::vector<DocumentNumber> made = orders();
    ASSERT_EQ(made.size(), 3u);
    for (const DocumentNumber& order : made) {
        QStringList states;
        for (const Record& row : books->unit("VY").open(systhb::table, "DOKLAD").startingWith(order))
            states << QString(row[systhb::stav]).trimmed() + " " + QString(row[systhb::zadaval]).trimmed();
        EXPECT_THAT(states, ElementsAre("ZADANY " + QString(books->header(order)[sypohb::zadaval]).trimmed()))
            << order.text().toStdString();
        int items = 0;
        for (const Record& row : books->lines(order)) {
            EXPECT_TRUE(QString(row[skpzhb::cislopz]).startsWith(order.text())) << order.text().toStdString();
            ++items;
        }
        EXPECT_EQ(items, 4) << order.text().toStdString();
    }
}

// Worked by hand: the product SN is kept by serial numbers and the unit lets its number be typed. An order of
// one SN with "X-7" passes the save and stores one serial row for the product's row: X-7, 1 to receive
// (1 − 0 delivered), received into 01, level "P".
TEST_F(ProductionOrderCopies, ATypedSerialNumberIsStoredWithTheProductsRow) {
    books->changeUnit("VY", {{syjedn::editvyrno, true}});
    books->addItem("SN", {{skcisl::rozklad, true}, {skcisl::serno, true}});
    books->unit("SK")
        .open(skvkus::table)
        .insert({{skvkus::kod, "SN"}, {skvkus::typ, "SK"}, {skvkus::kompkod, "K1"}, {skvkus::mnoz, 2}});
    newOrderOf("SN");
    fill("vcislo", "X-7");
    user.press("TAB");
    save();
    const std::vector<DocumentNumber> made = orders();
    ASSERT_EQ(made.size(), 1u);
    QString head;
    for (const Record& row : books->lines(made[0]))
        if (row[skpzhb::hlav])
            head = row[skpzhb::cislopz];
    ASSERT_FALSE(head.isEmpty()) << "the product's row was written";
    QStringList serials;
    for (const Record& row : books->unit("SK").open(skschb::table).all())
        if (QString(row[skschb::cislopz]) == head)
            serials << QString("%1 %2 %3 %4 %5")
                           .arg(QString(row[skschb::scislo]).trimmed(), row[skschb::mnoz].toString(0),
                                QString(row[skschb::lokace]).trimmed(),
                                row[skschb::skstr] ? "receipt" : "issue",
                                QString(row[skschb::urrez]).trimmed());
    EXPECT_THAT(serials, ElementsAre("X-7 1 01 receipt P"));
    EXPECT_EQ(QString(books->header(made[0])[sypohb::vcislo]).trimmed(), "X-7");
}

// Worked by hand: the product SN is kept by serial numbers, no number is typed, and the unit names
// CISLOVYROBKU in vyrnofce. When the function gives nothing the save is refused (ULOZENI 28) and nothing is
// written; when it gives the product the number SN-9 (and puts it in the order, as the installation's
// function does), the order is saved with SN-9 as its product's serial row.
TEST_F(ProductionOrderCopies, TheUnitsFunctionGivesTheProductItsSerialNumber) {
    books->addItem("SN", {{skcisl::rozklad, true}, {skcisl::serno, true}});
    books->unit("SK")
        .open(skvkus::table)
        .insert({{skvkus::kod, "SN"}, {skvkus::typ, "SK"}, {skvkus::kompkod, "K1"}, {skvkus::mnoz, 2}});
    books->changeUnit("VY", {{syjedn::vyrnofce, QString("CISLOVYROBKU")}});
    QString given;
    registry().routine("CISLOVYROBKU", [&given] {
        if (!given.isEmpty())
            Window::named<basedoklad>("VY0100000000")->document().header().set(sypohb::vcislo, given);
        return given;
    });

    newOrderOf("SN");
    alt("Uložit");
    user.sees(messageText("ULOZENI", 28)).click("OK");
    EXPECT_TRUE(orders().empty()) << "nothing written";
    user.closeWindow();
    while (user.isAsked("Změny nejsou uloženy"))
        user.click("OK");

    given = "SN-9";
    newOrderOf("SN");
    save();
    const std::vector<DocumentNumber> made = orders();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(QString(books->header(made[0])[sypohb::vcislo]).trimmed(), "SN-9");
    QString head;
    for (const Record& row : books->lines(made[0]))
        if (row[skpzhb::hlav])
            head = row[skpzhb::cislopz];
    QStringList serials;
    for (const Record& row : books->unit("SK").open(skschb::table).all())
        if (QString(row[skschb::cislopz]) == head)
            serials << QString(row[skschb::scislo]).trimmed();
    EXPECT_THAT(serials, ElementsAre("SN-9"));
}

} // namespace
} // namespace tavelorn
