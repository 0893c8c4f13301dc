// The register of payment orders and of payment transfers: the button that cancels the selected document,
// what it asks first, and what it does with a row whose document another user deleted meanwhile.

#include "accounting/module.h"
#include "bank/module.h"
#include "codelists/module.h"
#include "core/messages.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class PaymentOrderRegister : public testing::Test {
protected:
    PaymentOrderRegister() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        for (const char* module : {"BP", "UP"}) {
            firm.set("DLEDATA", false, {.module = module});
            firm.set("KONTUJ", true, {.module = module});
        }
        invoice = books.write("FP", {{"A1", 10, 100}});
    }
    User& openRegister(const QString& module) {
        return user.start([module] { GENMODUL(module); });
    }
    void selectOnly(const DocumentNumber& number) {
        ASSERT_EQ(user.rows("doklady").size(), 1u);
        user.pick("doklady", books.header(number)[sypohb::cislodokl].toString(0));
    }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting, registerBank}};
    Bookkeeper books{firm.database()};
    DocumentNumber invoice;
    User user;
};

// Worked by hand: the listed order or transfer is deleted by another user; its cancel finds no document
// (SYMODS 7), asks nothing and writes nothing.
TEST_F(PaymentOrderRegister, ACancelOfADocumentDeletedMeanwhileSaysNoneIsSelected) {
    const DocumentNumber order = books.pay(invoice, {.module = "BP"});
    const Unit transfers = books.unit("UP");
    const DocumentNumber transfer = openHeaders(transfers).insert(
        {{sypohb::mena, "Kč"}, {sypohb::vystdat, Date(2026, 3, 2)}, {sypohb::devcastka, 300}},
        WriteContext(transfers))[sypohb::doklad];
    for (const auto& [module, number, button] :
         {std::tuple{"BP", order, "kontuj"}, std::tuple{"UP", transfer, "Zruš úhradu"}}) {
        SCOPED_TRACE(module);
        openRegister(module);
        selectOnly(number);
        Cursor headers = openHeaders(books.unit(module));
        ASSERT_TRUE(headers.seek(number));
        WriteContext elsewhere;
        elsewhere.servisni_stav = elsewhere.replica = true;
        headers.remove(elsewhere);
        user.click(button).sees(messageText("SYMODS", 7)).click("OK");
        EXPECT_EQ(user.windows().size(), 1);
        user.closeWindow();
    }
}

// A transfer's cancel declined (SYMODS 10) leaves it as it was.
TEST_F(PaymentOrderRegister, ATransfersCancelDeclinedChangesNothing) {
    const Unit transfers = books.unit("UP");
    const DocumentNumber transfer = openHeaders(transfers).insert({{sypohb::mena, "Kč"},
                                                                   {sypohb::vystdat, Date(2026, 3, 2)},
                                                                   {sypohb::devcastka, 300},
                                                                   {sypohb::castka, 300},
                                                                   {sypohb::popis, "Převod zálohy"}},
                                                                  WriteContext(transfers))[sypohb::doklad];
    openRegister("UP");
    selectOnly(transfer);
    user.click("Zruš úhradu").sees(messageText("SYMODS", 10)).click("Zrušit");
    const Record header = books.header(transfer);
    EXPECT_EQ(header[sypohb::devcastka], 300_d);
    EXPECT_EQ(header[sypohb::popis], "Převod zálohy");
    EXPECT_EQ(header[sypohb::pocopra], 0);
}

} // namespace
} // namespace tavelorn
