// A claim to a device's supplier as it is entered: its five pages, the boxes it has in place of the
// intervention's, and the payment priority's range.

#include "handles/skcisl.h"
#include "handles/sydesc.h"
#include "handles/vkcisl.h"
#include "service/service_desk.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/firm_particulars.h"
#include "support/offered_rights.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class ClaimHeader : public testing::Test {
protected:
    ClaimHeader() {
        giveTheFirmItsParticulars();
        books.on(Date(2026, 3, 2));
    }

    User& newClaim() {
        return user.start([] { GENMODUL("RE"); }).click("Nový doklad");
    }

    TestFirm firm{service_desk::modules()};
    Bookkeeper books{firm.database()};
    User user;
};

// Five pages, no recipient's; the counter, the seal and the auxiliary document are not there.
TEST_F(ClaimHeader, AClaimHasFivePagesAndNoneOfTheInterventionsOwnFields) {
    newClaim();
    EXPECT_EQ(user.pages(), (QStringList{"Zařízení", "Dodavatel", "Pořízení / ceny", "Platba", "Ostatní"}));
    user.page("Ostatní");
    for (const char* field : {"vypno", "porident", "rodnec", "prnazev"})
        EXPECT_FALSE(user.isVisible(field)) << field;
}

// The person handling the claim and the seller are typed freely; the symbols take ten characters; the payment
// priority takes 0 to 9.
TEST_F(ClaimHeader, TheClaimsOwnBoxesTakeTheirWidths) {
    newClaim();
    expectBoxesTakeTheirWidths(user, {
                                         {"kosoba", 20, QString(19, 'v') + "ř", {}, "Dodavatel"},
                                         {"znazev", 35, QString(34, 'p') + "é", {}, "Pořízení / ceny"},
                                         {"vsymbol", 10, "2025017000", {}, "Platba"},
                                         {"ksymbol", 10, "0308000000", {}, "Platba"},
                                         {"ssymbol", 10, "1234567890", {}, "Platba"},
                                     });
    user.type("priorita", "10").press("TAB").sees("Zadejte číslo od 0 do 9.");
    EXPECT_EQ(user.focus(), "priorita");
    user.type("priorita", "9").press("TAB");
    EXPECT_EQ(user.text("priorita"), "9");
}

// Under ODBOBJ the supplier's confirmation and its date stand on "Dodavatel" and the purchase document is not
// on "Pořízení / ceny"; without it the purchase document is there, and "Dodavatel" has neither.
TEST_F(ClaimHeader, OdbobjPutsTheSuppliersConfirmationOnItsPage) {
    for (const bool confirmation : {false, true}) {
        SCOPED_TRACE(confirmation);
        grantOffered(firm, "ODBOBJ", confirmation, {"RE"});
        newClaim().page("Dodavatel");
        EXPECT_EQ(user.isVisible("doklno"), confirmation);
        EXPECT_EQ(user.isVisible("dokldat"), confirmation);
        user.page("Pořízení / ceny");
        EXPECT_EQ(user.isVisible("doklno"), !confirmation);
        user.closeWindow();
        if (user.isAsked("uloženy"))
            user.click("OK");
        user.closeWindow();
    }
}

// Worked by hand: the claim reads no SZVKKOD, so its model is looked up among the goods alone: the work
// OPRAVA brings no description, the goods KAVOVAR brings "Kávovar X200".
TEST_F(ClaimHeader, TheModelIsLookedUpAmongTheGoodsAlone) {
    books.addItem("KAVOVAR", {{skcisl::popis, QString("Kávovar X200")}});
    books.addWork("OPRAVA", {{vkcisl::popis, QString("Oprava stroje")}});
    for (const char* module : {"RE", "SZ"})
        firm.set("SZVKKOD", true, {.module = module, .list = "CISL", .unit = "01"});
    newClaim().page("Zařízení").type("kodsest", "OPRAVA").press("TAB");
    EXPECT_EQ(user.text("popsest"), "");
    user.retype("kodsest", "KAVOVAR").press("TAB");
    EXPECT_EQ(user.text("popsest"), "Kávovar X200");
}

// Worked by hand: the device's description (block "A") is edited under EDITPOPIS, the work done (block " ")
// under EDITPRACI, the claimed fault (block "B") under no right. With both rights each window takes its text
// and the save keeps the three; without them only the fault is typed and kept.
TEST_F(ClaimHeader, EachDescriptionBlockIsEditedUnderItsOwnRight) {
    for (const bool granted : {true, false}) {
        SCOPED_TRACE(granted);
        firm.set("EDITPOPIS", granted, {"RE"});
        firm.set("EDITPRACI", granted, {"RE"});
        newClaim().page("Dodavatel").retype("prkod", "ALFA").press("TAB");
        const QString claim = user.title();
        const struct {
            const char* page;
            const char* button;
            const char* caption;
            bool editable;
            const char* text;
        } blocks[] = {
            {"Zařízení", "Popis zařízení", "Popis zařízení", granted, "Kávovar s mlýnkem"},
            {nullptr, "Provedená práce", "Provedená práce", granted, "Vyměněno těsnění"},
            {nullptr, "+", "Reklamovaná závada", true, "Neteče voda"},
        };
        for (const auto& block : blocks) {
            SCOPED_TRACE(block.caption);
            if (block.page)
                user.page(block.page);
            user.click(block.button);
            ASSERT_EQ(user.title(), block.caption);
            EXPECT_EQ(user.isReadOnly("popis1"), !block.editable);
            if (block.editable)
                user.type("popis1", block.text);
            user.click("Zavřít");
            ASSERT_EQ(user.title(), claim);
        }
        service_desk::save(user);
        const DocumentNumber saved = service_desk::newest(firm.unit("RE"), "RE01");
        QStringList texts;
        for (const Record& row : firm.unit("RE").open(sydesc::table, "doklad").startingWith(saved))
            if (!QString(row[sydesc::popis]).trimmed().isEmpty())
                texts << row.padded(sydesc::typ).left(1) + " " + QString(row[sydesc::popis]).trimmed();
        texts.sort();
        const QStringList expected =
            granted ? QStringList{"  Vyměněno těsnění", "A Kávovar s mlýnkem", "B Neteče voda"}
                    : QStringList{"B Neteče voda"};
        EXPECT_EQ(texts, expected);
        user.closeWindow();
    }
}

} // namespace
} // namespace tavelorn
