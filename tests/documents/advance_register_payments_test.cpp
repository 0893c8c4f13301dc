// The register of advances shows under the selected advance the lines that pay or settle it.

#include "accounting/module.h"
#include "codelists/module.h"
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

// Worked by hand: an advance asked for of 500 on the account 324100 is paid by a bank line. Its page
// "Platby dokladu" + its number lists the lines on 324100 whose open item is the advance, the payment among
// them; the other advance, unpaid, lists none of them.
TEST(AdvanceRegisterPayments, ListTheLinesOnTheAdvancesAccountThatSettleIt) {
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting}};
    Bookkeeper books{firm.database()};
    books.on(Date(2026, 3, 2));
    firm.set("DLEDATA", false, {.module = "ZP"});
    const Unit advances = books.unit("ZP");
    const auto advance = [&](const QString& symbol) {
        return openHeaders(advances).insert({{sypohb::mena, "Kč"},
                                             {sypohb::prkod, "ALFA"},
                                             {sypohb::vystdat, Date(2026, 3, 2)},
                                             {sypohb::phdat, Date(2026, 3, 2)},
                                             {sypohb::vsymbol, symbol},
                                             {sypohb::ucetno, "324100"},
                                             {sypohb::ucstr, true},
                                             {sypohb::fdevcastka, 500}},
                                            WriteContext(advances))[sypohb::doklad];
    };
    const DocumentNumber paid = advance("4400"), unpaid = advance("4401");
    const DocumentNumber payment = books.pay(paid, {.amount = 500});
    User user;
    user.start([] { GENMODUL("ZP"); });
    const auto listed = [&](const DocumentNumber& number) {
        return books.header(number)[sypohb::cislodokl].toString(0);
    };
    user.pick("doklady", listed(paid)).page("Platby dokladu " + paid.text());
    const QStringList documents = user.column("platby", "Doklad");
    EXPECT_THAT(user.column("platby", "Účet"), testing::Each(testing::Eq("324100")));
    EXPECT_TRUE(documents.contains(payment.text())) << documents.join(", ").toStdString();

    user.pick("doklady", listed(unpaid)).page("Platby dokladu " + unpaid.text());
    EXPECT_FALSE(user.column("platby", "Doklad").contains(payment.text()));
}

} // namespace
} // namespace tavelorn
