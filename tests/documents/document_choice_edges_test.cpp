// The choice of a document to take items from, at its edges: the partner code's case and width, the rights
// that free or empty the preset fields, and a source deleted by another login after its number was typed.

#include "document_choice_fixture.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace tavelorn {
namespace {

struct DocumentChoiceEdges : DocumentChoiceFixture {};

TEST_F(DocumentChoiceEdges, ThePartnerCodeIsTenCapitals) {
    open("UCHB", false);
    user.type("prkod", "alfa");
    EXPECT_EQ(user.text("prkod"), "ALFA");
    expectBoxesTakeTheirWidths(user, {{"prkod", 10, "abcdefghij", "ABCDEFGHIJ"}});
    user.click("Skonči");
}

// Blocked, the series preset from the source is fixed and the partner preset from the invoice; FAKJINE leaves
// them open, NEPLNPRKOD presets no partner.
TEST_F(DocumentChoiceEdges, TheRightsFreeOrEmptyThePresetFields) {
    const struct {
        const char* right;
        bool free;
        const char* partner;
    } cases[] = {{"", false, "ALFA"}, {"FAKJINE", true, "ALFA"}, {"NEPLNPRKOD", false, ""}};
    makeCurrent(books.unit("FV")); // as while the invoice's window is worked
    for (const auto& [right, free, partner] : cases) {
        for (const char* each : {"FAKJINE", "NEPLNPRKOD"})
            firm.set(each, QString(right) == each, {"FV"});
        open("UCHB");
        EXPECT_EQ(user.text("modul"), "OP") << right;
        EXPECT_EQ(user.isEnabled("modul"), free) << right;
        EXPECT_EQ(user.isEnabled("jednno"), free) << right;
        EXPECT_EQ(user.text("prkod"), partner) << right;
        EXPECT_EQ(user.text("vyber").remove(u'&'), "Vyber");
        EXPECT_EQ(user.text("konec").remove(u'&'), "Skonči");
        user.click("Skonči");
    }
}

// The number typed, the order deleted by another login before "Vyber": it yields no rows, the user is told so
// and the invoice takes nothing.
TEST_F(DocumentChoiceEdges, ASourceDeletedMeanwhileYieldsNoRows) {
    open("UCHB");
    user.type("cislodokl", "7").press("TAB");
    {
        Cursor items = books.unit("OP").open(skpzhb::table, "cislopz");
        while (items.seek(order.itemKey(1)) || items.seek(order.itemKey(2)))
            items.remove(WriteContext(books.unit("OP")));
        Cursor headers = openHeaders(books.unitOf(order));
        ASSERT_TRUE(headers.seek(order));
        headers.remove(WriteContext(books.unit("OP")));
    }
    user.click("Vyber").sees(messageText("POLOZKY", 62)).click("OK");
    EXPECT_TRUE(codes().isEmpty());
    EXPECT_EQ(invoice->totals.doklcena, 0_d);
}

} // namespace
} // namespace tavelorn
