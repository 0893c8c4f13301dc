// The document window of a module that has none of its own.

#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/module.h"

namespace tavelorn {
namespace {

// Fills in a new document window as a user would, saves it, and reads the stored header back from
// the table, so typing, saving and storage are checked together. The firm is declared first
// because the bookkeeper is built on its database, and the day is set before a window opens.
struct StockGenericDocument : testing::Test {
    StockGenericDocument() { books.on(Date(2026, 3, 2)); }

    TestFirm firm{{registerRules, registerUi, registerDocuments}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(StockGenericDocument, ARecordIsWrittenWithItsPartnerDescriptionAndDates) {
    user.start([] { openNewDocument("EV", "01"); });
    user.type("vystdat", "1.1.2027").type("prkod", "ALFA").type("popis", "Kontrola skladu");
    user.type("phdat", "3.3.2026").type("spldat", "20.3.2026").press("TAB");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");

    Cursor headers = openHeaders(books.unit("EV"));
    // The test does not know the number given by the save, so it seeks by module and unit alone.
    ASSERT_TRUE(headers.seek(Prefix{"EV01"}));
    EXPECT_EQ(headers[sypohb::popis].trimmed(), "Kontrola skladu");
    EXPECT_EQ(headers[sypohb::prkod].trimmed(), "ALFA");
    EXPECT_EQ(headers[sypohb::spldat], Date(2026, 3, 20));
    EXPECT_EQ(headers[sypohb::vystdat], Date(2027, 1, 1)) << "a date in the future stands without a question";
}

} // namespace
} // namespace tavelorn
