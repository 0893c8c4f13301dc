// The transport charge of an issued invoice by its button, and an item that pays a document which another
// user has meanwhile removed or which is an order.

#include "core/context/session.h"
#include "documents/fields/header/document_buttons.h"
#include "handles/skdopr.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "header_test_support.h"
#include "platform/formula/registry.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// An issued invoice to ALFA whose own transport kinds BALIK and RYCHLE charge the service DOPR; RYCHLE is
/// priced by a function of the installation that asks 77.
class TransportButton : public testing::Test {
protected:
    TransportButton() {
        shell.logIn();
        books.emplace(session().firm());
        books->addWork("DOPR");
        Cursor kinds = books->unit("FV").open(skdopr::table);
        kinds.insert({{skdopr::doprava, "BALIK"}, {skdopr::kod, "DOPR"}, {skdopr::dopravne, true}});
        kinds.insert({{skdopr::doprava, "RYCHLE"},
                      {skdopr::kod, "DOPR"},
                      {skdopr::dopravne, true},
                      {skdopr::doprfce, "CENAKURYRA"}});
        kinds.insert({{skdopr::doprava, "PESKY"}, {skdopr::kod, "DOPR"}, {skdopr::dopravne, false}});
        registry().routine("CENAKURYRA", [this](const QString& window) {
            askedBy = window;
            return Decimal(77);
        });
        user.choose("Prodej", "Faktury vydané").click("Nový doklad");
        user.page("Plátce").type("prkod", "ALFA").press("TAB");
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
    QString askedBy;
};

// Worked by hand: a transport kind without a charge hides the button; BALIK shows it, and two clicks leave
// one charge item, counted once in the total.
TEST_F(TransportButton, TwoClicksLeaveOneChargeCountedOnce) {
    user.page("Příjemce").type("doprava", "PESKY").press("TAB");
    EXPECT_FALSE(user.isVisible("Určit dopravné"));
    user.type("doprava", "BALIK").press("TAB");
    ASSERT_TRUE(user.isVisible("Určit dopravné"));
    user.click("Určit dopravné");
    const QString once = user.text("doklcena");
    user.click("Určit dopravné");
    EXPECT_EQ(user.rows("polozky").size(), 1u);
    EXPECT_EQ(user.text("doklcena"), once);
}

// Worked by hand: the kind's pricing function is asked with the window set's name and gives the price of
// one piece: 77 without VAT.
TEST_F(TransportButton, AKindsFunctionPricesOnePiece) {
    user.page("Příjemce").type("doprava", "RYCHLE").press("TAB");
    user.click("Určit dopravné");
    EXPECT_FALSE(askedBy.isEmpty());
    ASSERT_EQ(user.rows("polozky").size(), 1u);
    EXPECT_THAT(user.rows("polozky")[0], testing::Contains("1,000"));
    EXPECT_THAT(user.rows("polozky")[0], testing::Contains("77,00"));
}

// The transport kind removed by another user after the button showed: a click then charges nothing.
TEST_F(TransportButton, AKindRemovedMeanwhileChargesNothing) {
    user.page("Příjemce").type("doprava", "BALIK").press("TAB");
    ASSERT_TRUE(user.isVisible("Určit dopravné"));
    Cursor kinds = books->unit("FV").open(skdopr::table, "doprava");
    ASSERT_TRUE(kinds.seek("BALIK"));
    kinds.remove();
    user.click("Určit dopravné");
    EXPECT_TRUE(user.rows("polozky").empty());
}

class PaymentItem : public HeaderTest {
protected:
    PaymentItem() { endsBalanced = false; } // what is paid is written by hand
};

// A document chosen to be paid that another user has deleted meanwhile: the item keeps only its key; its
// description and price stay as they were.
TEST_F(PaymentItem, ADocumentThatIsGoneLeavesOnlyItsKey) {
    EditedDocument payment = newDocument("FV");
    payment.newCopies();
    Record item = payment.items().newRecord();
    item.set(skuchb::typ, "NE").set(skuchb::dphkod, "N0").set(skuchb::popis, "");
    const DocumentNumber gone("FV0120269999");
    payFromItem(payment, item, gone);
    EXPECT_EQ(item[skuchb::saldo], gone);
    EXPECT_EQ(item[skuchb::popis], "");
    EXPECT_EQ(item[skuchb::djcena], 0_d);
}

// Worked by hand: an order received of 300 of which 100 are paid owes 200 (`fdevcastka` − `devuhraz`); a
// price already on the item stays.
TEST_F(PaymentItem, AnOrderOwesItsInvoicedAmountLessWhatIsPaid) {
    books.write("FP", {{"A1", 5, 100}});
    const DocumentNumber order = books.write("OP", {{"A1", 1, 100}});
    books.changeHeader(order, {{sypohb::fdevcastka, 300}, {sypohb::devuhraz, 100}});
    EditedDocument payment = newDocument("FV");
    payment.newCopies();
    Record item = payment.items().newRecord();
    item.set(skuchb::typ, "NE").set(skuchb::dphkod, "N0").set(skuchb::mnoz, 1);
    ASSERT_TRUE(payFromItem(payment, item, order));
    EXPECT_EQ(item[skuchb::djcena], 200_d);

    Record priced = payment.items().newRecord();
    priced.set(skuchb::typ, "NE").set(skuchb::dphkod, "N0").set(skuchb::mnoz, 1).set(skuchb::djcena, 50);
    ASSERT_TRUE(payFromItem(payment, priced, order));
    EXPECT_EQ(priced[skuchb::djcena], 50_d);
}

} // namespace
} // namespace tavelorn
