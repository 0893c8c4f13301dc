// A register's import that gets no file to read: no routine named, or the choice of file cancelled. The
// unit's routine is then not called and nothing is saved or said.

#include "documents/registers/document_import.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "support/test_shell.h"
#include "ui/launchers/launchers.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

TEST(RegisterImportUnchosen, CallsNoRoutineAndSavesNothing) {
    TestShell shell;
    User& user = shell.logIn();
    int calls = 0;
    registry().routine("TESTIMPORT", [&](const QString&, const Value& frame) {
        ++calls;
        auto& import = dynamic_cast<DocumentImport&>(*frame.object());
        Record row = import.startRow();
        row.set(sypohb::prkod, "NOVY").set(sypohb::mena, "Kč");
        import.append(row);
        return 0;
    });
    const auto headers = [] {
        int count = 0;
        for ([[maybe_unused]] const Record& header :
             openHeaders(Unit(session().firm(), "UD", "01")).startingWith(Prefix{"UD01"}))
            ++count;
        return count;
    };
    user.start([] { GENMODUL("UD"); });
    const QStringList windows = user.windows();

    user.start([] { Formula(session().gaktobj + ".importdokl('')").evaluate(); });
    EXPECT_EQ(user.windows(), windows) << "no choice of file";

    user.start([] { Formula(session().gaktobj + ".importdokl('TESTIMPORT')").evaluate(); });
    user.cancelsFile();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(headers(), 0);
    EXPECT_EQ(user.windows(), windows);
}

} // namespace
} // namespace tavelorn
