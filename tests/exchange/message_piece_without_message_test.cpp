// A piece of a message written while no message is being written goes nowhere, and says nothing.

#include "exchange/module.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

#include <QDir>

namespace tavelorn {
namespace {

TEST(MessagePieceWithoutMessage, IsDroppedAndTouchesNoFile) {
    TestFirm firm{{registerExchange}};
    ScriptedPrompter user;
    const auto files = [] {
        return QDir(QDir::currentPath())
            .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    };
    const QStringList before = files();
    EXPECT_NO_THROW(registry().call("ZAPIS_DATA_DO_SB", {QString("<DESC "), false}));
    EXPECT_NO_THROW(registry().call("ZAPIS_DATA_DO_SB", {QString("/>"), true}));
    EXPECT_EQ(files(), before);
    user.verify();
}

} // namespace
} // namespace tavelorn
