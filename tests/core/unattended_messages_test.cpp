#include "core/message_kinds.h"

#include "core/messages.h"
#include "core/open_tables.h"
#include "handles/syerhl.h"
#include "handles/syerlg.h"
#include "platform/files/files.h"
#include "platform/formula/variables.h"

namespace tavelorn {
namespace {

struct UnattendedMessages : MessageKinds {};

// In an unattended run a notice asked for an error or an information still goes to the report, as a box
// would; a question with a log key is answered yes in the report; only the notice kind with a log key reaches
// the firm's log. Nothing is shown.
TEST_F(UnattendedMessages, GoToTheReportUnlessTheyAreNoticesWithALogKey) {
    const OpenF agent{"eagent", openTable(syerlg::table)};
    EXPECT_EQ(evaluate("Chyba('POKUS', 1, 1)"), true);
    EXPECT_EQ(evaluate("Chyba('POKUS', 2, 255)"), true);
    EXPECT_EQ(evaluate("Chyba('POKUS', 3, '', 'FV0100000001')"), true);
    EXPECT_EQ(evaluate("Chyba('POKUS', 4, 1, 'FV0100000001')"), true);

    EXPECT_EQ(readText("MAIN\\eagent.rep"), "16.03.2026 09:30:00 Chyba     Účet 311\r\n"
                                            "16.03.2026 09:30:00 Informace Účet 311\r\n"
                                            "16.03.2026 09:30:00 Dotaz     ANO Účet 311\r\n");
    Cursor log = openTable(syerlg::table);
    ASSERT_EQ(log.rowCount(), 1);
    EXPECT_EQ(log[syerlg::ident], "FV0100000001");
    EXPECT_EQ(log[syerlg::skupina].trimmed() + u' ' + QString::number(int(log[syerlg::cislo])), "POKUS 3");
    EXPECT_EQ(log[syerlg::popis], "Účet 311");
    EXPECT_TRUE(user.messages().empty());
    EXPECT_TRUE(user.notices().empty());
}

} // namespace
} // namespace tavelorn
