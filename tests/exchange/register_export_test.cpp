/*
 * Runs the registered doklexp routine through a table of cases, with an exchange routine in the
 * test that records the document and number it gets and returns the answer set by the case. The
 * prompter checks the message shown. The cases share the firm's last export number, so their order
 * matters.
 */
#include "core/context/shared_tables.h"
#include "core/context/unit.h"
#include "documents/module.h"
#include "exchange/module.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// The unit's exchange routine of an order register's Export button, and what the register says of it.
TEST(RegisterExport, CallsTheUnitsRoutineWithTheFirmsNextNumber) {
    TestFirm firm{{registerRules, registerDocuments, registerExchange}};
    ScriptedPrompter user;
    Bookkeeper books(firm.database());
    QList<std::pair<QString, int>> calls;
    int answer = 0;
    // The answer is captured by reference, so each case sets what the routine returns. A call
    // without a number is recorded as -1.
    registry().routine("ZAPISOBJ", [&](const QString& document, std::optional<int> number) {
        calls.push_back({document, number.value_or(-1)});
        return answer;
    });
    const DocumentNumber order = books.write("OP", {});
    books.changeUnit("OP", {{syjedn::import, "ZAPISOBJ"}});
    // After 999 the sequence starts again: the second case gets 0 and the third gets 1.
    workAreas::get("main").update({{symain::lastexp, 999}});

    const struct {
        QString document;
        QString kind;
        int answer;
        const char* message;
        // An empty value means the routine must not be called at all, while -1 means it is called
        // without a number.
        std::optional<int> number; ///< given to the routine
    } cases[] = {
        {"", "", 0, "Vyberte doklad", std::nullopt},
        {order.text(), "", 0, "Doklad byl exportován", 0},
        {order.text(), "", 10, "Není zadán výstupní soubor", 1},
        {order.text(), "S", 0, "Doklad byl exportován", -1},
        {"FV0120260001", "", 0, "nemá nastavenou funkci", std::nullopt},
    };
    for (const auto& c : cases) {
        calls.clear();
        answer = c.answer;
        user.expect(c.message);
        registry().call("doklexp", {c.document, c.kind});
        user.verify();
        if (c.number)
            EXPECT_THAT(calls, testing::ElementsAre(std::pair{c.document, *c.number})) << c.message;
        else
            EXPECT_TRUE(calls.empty()) << c.message;
    }
    EXPECT_EQ(firmRow()[symain::lastexp], 1) << "a kind draws no number";
}

} // namespace
} // namespace tavelorn
