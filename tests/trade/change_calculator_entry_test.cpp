// The change calculator opened on its own for a sum to pay, as the cashier works it: what is shown, where the
// focus goes after a confirmed amount, and what the settings run.

#include "codelists/module.h"
#include "core/context/unit.h"
#include "documents/module.h"
#include "handles/syjedn.h"
#include "output/module.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/temporary_folder.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/direct_sale/change_calculator.h"
#include "trade/module.h"
#include "ui/module.h"
#include "workflow/module.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct ChangeCalculatorEntry : testing::Test {
    void open(const Decimal& amount) {
        user.start([amount] { Window::create<pocitadlo>(amount, QString("PP"), QString("01"))->show(); });
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade,
                   registerOutput, registerWorkflow}};
    Bookkeeper books{firm.database()};
    std::vector<std::pair<Decimal, Decimal>> checked; // what the check procedure was handed
    User user;
};

// To pay 121.00: the amount itself gives nothing back, too little a negative change, more the rest.
TEST_F(ChangeCalculatorEntry, TheChangeIsTheCashLessTheSumToTheHaler) {
    open(121_d);
    EXPECT_EQ(user.title(), "Počítačka");
    EXPECT_EQ(user.text("zaplatit"), "121,00");
    EXPECT_EQ(user.text("prijato"), "0,00");
    EXPECT_TRUE(user.isReadOnly("zaplatit"));
    EXPECT_TRUE(user.isReadOnly("vratit"));
    const struct {
        const char* received;
        const char* change;
    } cases[] = {
        {"121", "0,00"},
        {"121,01", "0,01"},
        {"120,99", "-0,01"},
        {"0", "-121,00"},
        {"999999999,99", "999 999 878,99"},
    };
    for (const auto& [received, change] : cases) {
        user.type("prijato", received).press("ENTER");
        EXPECT_EQ(user.text("vratit"), change) << received;
        EXPECT_EQ(user.focus(), "prijato") << "outside the keypad screen the cash stays for another entry";
    }
    user.press("ESCAPE");
    EXPECT_THAT(user.windows(), testing::Not(testing::Contains("Počítačka")));
}

// 12.40 received, then the key 5: the whole 12 and the digit, 125; "c" clears to 0.
TEST_F(ChangeCalculatorEntry, ADigitKeyDropsTheDecimals) {
    open(100_d);
    user.type("prijato", "12,40").press("ENTER");
    EXPECT_EQ(user.text("vratit"), "-87,60");
    user.click("5");
    EXPECT_EQ(user.text("prijato"), "125,00");
    user.click("e");
    EXPECT_EQ(user.text("vratit"), "25,00");
    user.click("c");
    EXPECT_EQ(user.text("prijato"), "0,00");
    user.click("Skončit");
}

// On the keypad screen (layout 3) a confirmed amount moves on to the next control.
TEST_F(ChangeCalculatorEntry, OnTheKeypadScreenTheFocusMovesOn) {
    books.changeUnit("PP", {{syjedn::wdno, 3}});
    open(50_d);
    user.type("prijato", "60").press("ENTER");
    EXPECT_EQ(user.text("vratit"), "10,00");
    EXPECT_NE(user.focus(), "prijato");
    user.click("Skončit");
}

// The check procedure of the direct sale gets the sum to pay and the change of every confirmed amount:
// 200 − 121 = 79, 100 − 121 = −21.
TEST_F(ChangeCalculatorEntry, TheCheckGetsTheSumAndTheChange) {
    registry().routine("ZAPISPOC", [this](const Decimal& asked, const Decimal& change) {
        checked.emplace_back(asked, change);
    });
    firm.set("KONTRPOC", QString("ZAPISPOC"), {"PP"});
    open(121_d);
    user.type("prijato", "200").press("ENTER");
    user.type("prijato", "100").press("ENTER");
    EXPECT_THAT(checked, testing::ElementsAre(std::pair{121_d, 79_d}, std::pair{121_d, -21_d}));
    user.click("Skončit");
}

// The opening command of the counter runs, and has ended, before the window shows. A setting holds ten
// characters, so the command names a file of its own; like every program the system starts, it works in the
// installation's start folder.
TEST_F(ChangeCalculatorEntry, TheOpeningCommandRunsBeforeTheWindowShows) {
    const QString made = startFolder() + "/pc";
    QFile::remove(made);
    firm.set("POCAKCE", QString("touch pc"), {"PP"});
    makeCurrent(books.unit("PP")); // as after a sale saved at the counter
    open(121_d);
    EXPECT_TRUE(QFile::exists(made));
    QFile::remove(made);
    user.click("Skončit");
}

// Without either setting nothing is run.
TEST_F(ChangeCalculatorEntry, WithoutSettingsNothingIsRun) {
    registry().routine("ZAPISPOC", [this](const Decimal& asked, const Decimal& change) {
        checked.emplace_back(asked, change);
    });
    open(121_d);
    user.type("prijato", "200").press("ENTER");
    EXPECT_EQ(user.text("vratit"), "79,00");
    EXPECT_TRUE(checked.empty());
    user.click("Skončit");
}

} // namespace
} // namespace tavelorn
