// "Přiřadit" of the open-item register, when there is no document to assign: none in the list, or the one
// shown deleted by another workstation meanwhile.

#include "core/messages.h"
#include "manual_pairing.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct AssignmentOfAMissingDocument : ManualPairingFixture {};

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
