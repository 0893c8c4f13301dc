// The rights that change what the windows of advances and payment transfers offer. Each row is run with the
// right given in the firm's data and with it taken away; the user opens the window from the menu and looks
// at one control.

#include "handles/sypris.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using namespace testing;

// One case of the table: the right and the module and unit it is stored for, how to reach the
// control, how to read it as text, and the text expected without and with the right.
struct PaymentSwitch {
    const char* right;
    QString module;
    QString unit;
    std::function<void(User&)> open;
    std::function<QString(User&)> look;
    QString without, with;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PaymentSwitch; a failing case then shows its right and module instead of raw bytes.
void PrintTo(const PaymentSwitch& row, std::ostream* out) {
    *out << row.right << " " << row.module.toStdString();
}

void newAdvance(User& user) {
    user.choose("Prodej", "Zálohy přijaté").click("Nový doklad");
}

void newTransfer(User& user) {
    user.choose("Finance", "Převod úhrad přijatých").click("Nový převod");
}

// A list with no rows gives an empty text, which is what the BLOKPLATIT case expects once its only
// unit is hidden.
QString firstColumn(User& user, const QString& control) {
    QStringList first;
    for (const QStringList& row : user.rows(control))
        first << row.value(0);
    return first.join(", ");
}

class PaymentSwitches : public TestWithParam<std::tuple<PaymentSwitch, bool>> {
protected:
    // Must be declared before `user`, which is a reference into it.
    TestShell shell;
    User& user = shell.user;
};

TEST_P(PaymentSwitches, SwitchTheirBranch) {
    const auto& [row, given] = GetParam();
    // Both runs store a row, the second with a false value, and do so before the login so that the
    // whole session runs under it.
    openTable("DATA\\SYPRIS00")
        .insert({{sypris::jmeno, QString("_SPRAVCE")},
                 {sypris::modul, row.module},
                 {sypris::jednno, row.unit},
                 {sypris::typ, QString("L")},
                 {sypris::pravo, QString(row.right)},
                 {sypris::val, Value(given).toDisplay()}});
    shell.logIn();
    row.open(user);
    EXPECT_EQ(row.look(user), given ? row.with : row.without);
}

// The BLOK rights take away instead of granting: BLOKPLUCET for unit 01 turns "01, 02" into "02".
const PaymentSwitch switches[] = {
    {"JINYUCET", "ZP", "01", newAdvance,
     [](User& user) { return QString(user.isVisible("ucetno") ? "shown" : "hidden"); }, "hidden", "shown"},
    {"BLOKPLUCET", "BA", "01",
     [](User& user) {
         newAdvance(user);
         user.pick("bamodul", "BA");
     },
     [](User& user) { return firstColumn(user, "bano"); }, "01, 02", "02"},
    {"BLOKPLATIT", "FV", "01",
     [](User& user) {
         newTransfer(user);
         user.pick("omodul", "FV");
     },
     [](User& user) { return firstColumn(user, "ojednno"); }, "01", ""},
    {"KONTUJ", "UP", "01", [](User& user) { user.choose("Finance", "Převod úhrad přijatých"); },
     [](User& user) { return QString(user.isEnabled("kontovat") ? "free" : "held"); }, "held", "free"},
};

// Four rows times two values of the right give eight tests.
INSTANTIATE_TEST_SUITE_P(, PaymentSwitches, Combine(ValuesIn(switches), Bool()));

} // namespace
} // namespace tavelorn
