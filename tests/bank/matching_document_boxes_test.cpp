// The matching document's own boxes and its assignment button: the purpose code as the user types it, the
// button and the links offered only on a document shown without editing, and a document that another user
// removed after it was shown.

#include "documents/saving/item_kind.h"
#include "manual_pairing.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct MatchingDocumentBoxes : ManualPairingFixture {};

// The purpose code takes 10 characters, one over refused, in upper case; a new document, being edited, offers
// no assignment.
TEST_F(MatchingDocumentBoxes, ThePurposeCodeTakesTenCharactersInUpperCase) {
    user.choose("Účetnictví", "Ruční párování").click("Nový doklad");
    EXPECT_FALSE(user.isVisible("Přiřadit")) << "a document being edited";
    EXPECT_FALSE(user.isVisible("Odkazy")) << "a document being edited";
    user.type("ucetno", "315").press("Tab");
    user.type("prkod", "abcdefghijk").press("Tab").sees("Nejvyšší počet znaků je 10");
    EXPECT_EQ(user.focus(), "prkod");
    user.type("prkod", "abcdefghij").press("Tab");
    EXPECT_EQ(user.text("prkod"), "ABCDEFGHIJ");
    user.click("Uložit").sees("Doklad byl uložen").click("OK");
    Cursor headers = openHeaders(books.unit("RP"));
    ASSERT_TRUE(headers.locate([](const Record& header) { return header[sypohb::ucetno] == "315"; }));
    EXPECT_EQ(headers[sypohb::prkod], "ABCDEFGHIJ");
}

// A document removed by another user after it was shown opens no assignment window over its number.
TEST_F(MatchingDocumentBoxes, ADocumentRemovedMeanwhileOpensNoAssignment) {
    const DocumentNumber mine = matchingDocument("315");
    user.choose("Účetnictví", "Ruční párování")
        .pick("doklady", books.header(mine)[sypohb::cislodokl].toString(0))
        .click("Detail");
    EXPECT_TRUE(user.isVisible("Odkazy")) << "a document shown without editing offers its links";
    Cursor headers = openHeaders(books.unit("RP"));
    ASSERT_TRUE(headers.locate([&](const Record& header) { return header[sypohb::doklad] == mine; }));
    headers.remove(WriteContext(books.unit("RP")));
    user.click("Přiřadit");
    while (user.isAsked(""))
        user.click("OK");
    EXPECT_TRUE(user.windows().filter("Přiřazení dokladu").isEmpty());
}

} // namespace
} // namespace tavelorn
