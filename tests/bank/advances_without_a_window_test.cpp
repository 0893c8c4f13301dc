// The advance that a saved document's payment items ask for, called by name with a window that is not there
// or holds no items: it answers 0 and makes nothing.

#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

TEST(AdvancesWithoutAWindow, AnswerZeroAndMakeNothing) {
    TestShell shell;
    shell.logIn();
    Bookkeeper books(session().firm());
    const auto documents = [&] { return openHeaders(books.unit("ZP")).all().records().size(); };
    const size_t before = documents();
    for (const QString& name : {QString("NIKDE"), QString(), QString("FV0100000000")}) {
        const Value answer = registry().call("KZUCTZAL", {name});
        EXPECT_EQ(answer.as<Decimal>(), 0_d) << name.toStdString();
    }
    EXPECT_EQ(documents(), before);
}

} // namespace
} // namespace tavelorn
