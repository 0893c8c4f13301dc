// "Přiřadit" of the open-item register, when there is no document to assign: none in the list, or the one
// shown deleted by another workstation meanwhile.

#include "accounting/module.h"
#include "bank/module.h"
#include "codelists/module.h"
#include "core/messages.h"
#include "documents/module.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/menus/menus.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct AssignmentOfAMissingDocument : testing::Test {
    AssignmentOfAMissingDocument() {
        books.on(Date(2026, 3, 2));
        user.start([] { GENMENU("MAIN", {.bar = true}); });
    }

    DocumentNumber matchingDocument() {
        const Unit unit = books.unit("RP");
        return openHeaders(unit).insert({{sypohb::mena, "Kč"},
                                         {sypohb::ucetno, "315"},
                                         {sypohb::vystdat, Date(2026, 3, 2)},
                                         {sypohb::ucstr, false}},
                                        WriteContext(unit))[sypohb::doklad];
    }

    TestFirm firm{
        {registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting, registerBank}};
    Bookkeeper books{firm.database()};
    User user;
};

TEST_F(AssignmentOfAMissingDocument, AnEmptyListOpensNoAssignment) {
    user.choose("Účetnictví", "Ruční párování").click("Přiřadit");
    user.sees(messageText("SYMODS", 7)).click("OK");
    EXPECT_TRUE(user.windows().filter("Přiřazení dokladu").isEmpty());
}

TEST_F(AssignmentOfAMissingDocument, ADocumentDeletedMeanwhileOpensNoAssignment) {
    const DocumentNumber gone = matchingDocument();
    const DocumentNumber kept = matchingDocument();
    user.choose("Účetnictví", "Ruční párování")
        .pick("doklady", books.header(gone)[sypohb::cislodokl].toString(0));
    Cursor headers = openHeaders(books.unit("RP"));
    ASSERT_TRUE(headers.seek(gone));
    headers.remove();
    user.click("Přiřadit").sees(messageText("SYMODS", 7)).click("OK");
    EXPECT_TRUE(user.windows().filter("Přiřazení dokladu").isEmpty()) << "nothing opened for a document gone";

    user.pick("doklady", books.header(kept)[sypohb::cislodokl].toString(0)).click("Přiřadit");
    EXPECT_EQ(user.windows().filter("Přiřazení dokladu : " + kept.text()).size(), 1) << "the one still there";
}

} // namespace
} // namespace tavelorn
