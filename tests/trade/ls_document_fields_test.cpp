// The LS document's boxes, its advance in percent at the edges, and a stored document edited after another
// workstation changed it.

#include "ls_document_fixture.h"
#include "support/box_widths.h"
#include "support/user.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// A new LS document of four A1, 484 Kč, being entered.
class LsDocumentFields : public LsDocumentFixture {
protected:
    // The fixture's constructor has run by now, so the user is logged in and A1 has its price and
    // stock. Each test begins in the document window, with the item window closed again.
    LsDocumentFields() {
        startNew();
        addFour();
    }
};

TEST_F(LsDocumentFields, EachAddressAndSymbolBoxTakesItsWidth) {
    // The texts are exactly as long as the widths of 70 and 30, so a box that took one character
    // less would not hold them whole.
    const QString seventy(70, 'x');
    const QString thirty(30, 'y');
    expectBoxesTakeTheirWidths(user, {{"nazev", 70, seventy, {}, "Plátce"},
                                      {"ulice", 70, seventy, {}, "Plátce"},
                                      {"mesto", 30, thirty, {}, "Plátce"},
                                      {"psc", 10, "1234567890", {}, "Plátce"},
                                      {"prnazev", 70, seventy, {}, "Příjemce"},
                                      {"prulice", 70, seventy, {}, "Příjemce"},
                                      {"prmesto", 30, thirty, {}, "Příjemce"},
                                      {"prpsc", 10, "1234567890", {}, "Příjemce"},
                                      {"vsymbol", 10, "1234567890", {}, "Platba"},
                                      {"popis", 200, QString(200, 'k')}});
    user.page("Platba");
    // A box passes when it is disabled or when it is read-only; it fails only when it is enabled
    // and writable at once.
    for (const char* box : {"otevreno", "cucet1", "cucet2", "cucet3"})
        EXPECT_FALSE(user.isEnabled(box) && !user.isReadOnly(box)) << box << " is never editable";
    user.page("Ostatní");
    EXPECT_FALSE(user.isEnabled("zadaval") && !user.isReadOnly("zadaval")) << "zadaval is never editable";
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

// The advance 121 is 25 % of 484. A percentage more than half a point away makes the advance
// 484 × percentage / 100, to the haléř; half a point or less keeps it.
TEST_F(LsDocumentFields, APercentageMovesTheAdvanceOnlyBeyondHalfAPointAndUpToTwoHundred) {
    struct Case {
        const char* typed;
        const char* advance;
    };
    user.page("Platba");
    // Both edges, 25,5 and 24,5, lie exactly half a point from 25 and keep 121. 25,51 lies beyond:
    // 484 × 25,51 / 100 is 123,4684, shown as 123,47.
    for (const Case& c : {Case{"25,5", "121,00"}, Case{"24,5", "121,00"}, Case{"25,51", "123,47"},
                          Case{"0", "0,00"}, Case{"200", "968,00"}}) {
        SCOPED_TRACE(c.typed);
        // The advance is typed again in every pass, because the pass before may have moved it and
        // the half point is measured from the percentage shown.
        user.type("fdevcastka", "121").press("TAB");
        EXPECT_EQ(user.text("procenta"), "25,00");
        user.type("procenta", c.typed).press("TAB");
        EXPECT_EQ(user.text("fdevcastka"), c.advance);
    }
    // The last case left 968,00, so 121 is put back first; the refused percentage then has to
    // leave that amount alone.
    user.type("fdevcastka", "121").press("TAB");
    user.type("procenta", "200,01").press("TAB");
    EXPECT_EQ(user.notice(), "Zadejte číslo od 0 do 200.");
    EXPECT_EQ(user.text("fdevcastka"), "121,00");
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

TEST_F(LsDocumentFields, EditingAStoredDocumentStartsFromWhatAnotherUserStoredMeanwhile) {
    user.click("Uložit").sees("Doklad byl uložen").click("Zrušit");
    const DocumentNumber saved = lastDocument();
    user.start([saved] { openDocument(saved); });
    // The header is changed while the document is already open for viewing and before Opravit. An
    // edit that started from the values read at opening would write the old contact back over the
    // new one.
    Cursor headers = openHeaders(books->unit("LS"));
    ASSERT_TRUE(headers.seek(saved));
    headers.update({{sypohb::kontakt, "Změnil kolega"}});
    user.click("Opravit").page("Platba").type("vsymbol", "4242").press("TAB").click("Uložit");
    EXPECT_EQ(books->header(saved)[sypohb::kontakt], "Změnil kolega") << "the colleague's contact is kept";
    EXPECT_EQ(books->header(saved)[sypohb::vsymbol], "4242");
}

} // namespace
} // namespace tavelorn
