// The rights and settings that change what the card plant's entry windows do. Each row is run twice, once with
// the right given to the user in the firm's data and once without, and the user opens the punching window from
// its menu row and looks at one control.

#include "card_plant.h"
#include "platform/formula/registry.h"

namespace tavelorn {
namespace {

struct EntrySwitch {
    const char* right;
    Value given;
    /// What the user does before looking.
    std::function<void(User&)> act;
    std::function<QString(User&)> look;
    QString without, with;
};

void PrintTo(const EntrySwitch& row, std::ostream* out) {
    *out << row.right;
}

QString offered(User& user) {
    QStringList first;
    for (const QStringList& row : user.rows("vcislo"))
        first << row.value(0);
    return first.join(", ");
}

const EntrySwitch switches[] = {
    {"OPRVYRMN", true, [](User&) {},
     [](User& user) { return QString(user.isVisible("zodpoved") ? "shown" : "hidden"); }, "hidden", "shown"},
    {"KORVAFILTR", QString("KARTYP1"), [](User& user) { user.type("vcislo", "K2026").press("ALT+DOWN"); },
     offered, "K2026-001, K2026-002", "K2026-002"},
};

struct EntrySwitches : CardPlantFirm, testing::TestWithParam<std::tuple<EntrySwitch, bool>> {
    EntrySwitches() {
        registry().routine("KARTYP1", [] { return QString("ALLTRIM(PROJEKT) == 'P1'"); });
        Cursor headers = openHeaders(books.unitOf(second));
        headers.seek(second);
        headers.update({{sypohb::projekt, "P1"}});
    }

    User user;
};

TEST_P(EntrySwitches, MakeTheirDifference) {
    const auto& [row, given] = GetParam();
    firm.set(row.right, given ? row.given : Value(row.given.is(ValueType::Logical) ? Value(false) : Value(QString())),
             {"VY"});
    user.start([] { registry().call("GENOBJEKT", {"wstkorvaover", "stkorvaover"}); });
    row.act(user);
    EXPECT_EQ(row.look(user), given ? row.with : row.without);
}

INSTANTIATE_TEST_SUITE_P(Cards, EntrySwitches, testing::Combine(testing::ValuesIn(switches), testing::Bool()),
                         [](const auto& info) {
                             return QString(std::get<0>(info.param).right).toStdString() +
                                    (std::get<1>(info.param) ? "Set" : "Unset");
                         });

} // namespace
} // namespace tavelorn
