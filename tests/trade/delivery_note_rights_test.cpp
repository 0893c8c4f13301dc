/*
 * Checks what the window of a delivery note lets the user change, and what it saves when the store
 * changes behind it. Each test works the window through User, sets the rights in TestFirm before
 * the window opens, and reads or alters stored notes through Bookkeeper. The fixture leaves a
 * permitted order and a note made from it; a test opens either a new note from the order or the
 * stored one, to edit or only to look at.
 */
#include "codelists/module.h"
#include "core/messages.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "handles/skzbhb.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// An order of ALFA for goods in stock, permitted, and an issue note already delivering part of it.
struct DeliveryNoteRights : testing::Test {
    DeliveryNoteRights() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.write("FP", {{"A1", 100, 100}});
        order = books.write("OP", {{"A1", 10, 150}});
        books.permit(order);
        // Only part of the ten ordered is delivered, so a new note can still be opened from the
        // same order.
        note = books.deliver(order, {{0, 2}});
    }

    // Writes the rights in both directions, so a turn of a loop does not inherit what the turn
    // before it left in the firm.
    void grant(bool on) {
        for (const char* right : {"EDITVYSTDA", "UPRZADAVAL", "ZMENLOKACI", "EDITPRKOD", "DLAKCE", "OPRDL"})
            firm.set(right, on, {.module = "DL"});
    }

    // A hidden control counts as not editable, and the other two questions are then not asked.
    // Hidden, disabled and read-only give the same false, so tests that care which it is ask
    // isVisible() themselves.
    bool editable(const QString& control) {
        return user.isVisible(control) && user.isEnabled(control) && !user.isReadOnly(control);
    }

    // The order of these members matters: books needs the firm's database, and user, declared
    // last, is destroyed first, so its windows close while the firm still exists.
    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    DocumentNumber order;
    DocumentNumber note;
    User user;
};

// Each row: rights on or off, then which of the header's controls the user may change on a new issue note.
TEST_F(DeliveryNoteRights, ANewIssueNoteOpensOnlyWhatItsRightsAllow) {
    struct Case {
        bool rights;
        bool issueDate, author;
    };
    for (const Case& c : {Case{false, false, false}, Case{true, true, true}}) {
        SCOPED_TRACE(c.rights ? "with the rights" : "without them");
        grant(c.rights);
        user.start([this] { openNewDocument("DL", "01", {.source = order}); });
        EXPECT_EQ(editable("vystdat"), c.issueDate) << "the issue date follows EDITVYSTDA";
        EXPECT_EQ(editable("zadaval"), c.author) << "the author follows UPRZADAVAL";
        EXPECT_FALSE(editable("prkod")) << "the partner comes from the source, even with EDITPRKOD";
        EXPECT_FALSE(editable("odoklad"));
        EXPECT_FALSE(editable("lident"));
        EXPECT_FALSE(user.isVisible("zlokace"))
            << "an issue never changes its location, even with ZMENLOKACI";
        EXPECT_FALSE(user.isVisible("akce")) << "the action button is for a note looked at";
        EXPECT_TRUE(editable("vypno"));
        EXPECT_TRUE(editable("doklno"));
        // The question is required here although nothing was typed: sees() fails without it. It
        // also has to be answered, so that the next turn starts with no window left open.
        user.closeWindow().sees("Opravdu chcete skončit bez uložení?").click("OK");
    }
}

TEST_F(DeliveryNoteRights, AStoredNoteInEditingKeepsItsLocationAndOpensThePartnerOnlyByRight) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "with the rights" : "without them");
        grant(on);
        user.start([this] { openDocument(note); }).click("Opravit");
        // On a stored note EDITPRKOD does open the partner, while on a new note made from a source
        // the partner stays closed with or without it.
        EXPECT_EQ(editable("prkod"), on) << "EDITPRKOD";
        EXPECT_EQ(editable("zadaval"), on) << "UPRZADAVAL";
        EXPECT_FALSE(user.isVisible("zlokace")) << "a stored note's location is never changed";
        EXPECT_FALSE(editable("odoklad"));
        user.closeWindow();
        // Nothing was changed, so the question may or may not come. If it does, it must be looked
        // at and answered, as an unseen message fails the test when user is destroyed.
        if (user.isAsked("Opravdu chcete skončit bez uložení?"))
            user.click("OK");
    }
}

TEST_F(DeliveryNoteRights, ANoteLookedAtShowsItsLocationAndItsActionByRight) {
    struct Case {
        bool actions;
        const char* caption;
    };
    // OPRDL is on in both cases, so the caption depends on DLAKCE alone.
    for (const Case& c : {Case{true, "Akce"}, Case{false, "Opravný DL"}}) {
        SCOPED_TRACE(c.caption);
        firm.set("OPRDL", true, {.module = "DL"});
        firm.set("DLAKCE", c.actions, {.module = "DL"});
        user.start([this] { openDocument(note, {}, true); });
        EXPECT_EQ(user.text("akce"), c.caption);
        EXPECT_TRUE(user.isVisible("zlokace")) << "shown, but only to be read";
        EXPECT_FALSE(editable("zlokace"));
        EXPECT_EQ(user.text("zlokace"), "01");
        EXPECT_FALSE(editable("zadaval")) << "not in read-only mode, even with UPRZADAVAL";
        user.closeWindow();
    }
}

/// Another workstation's edit of the note, straight in the store.
Cursor headerOf(const Unit& unit, const DocumentNumber& number) {
    // The cursor is returned standing on the note, so callers can update or remove it directly.
    // The check is an EXPECT because a fatal ASSERT cannot be used in a function that returns a
    // value.
    Cursor headers = unit.open(sypohb::table, "doklad");
    EXPECT_TRUE(headers.seek(number));
    return headers;
}

TEST_F(DeliveryNoteRights, EditingANoteLookedAtStartsFromWhatAnotherUserStoredMeanwhile) {
    user.start([this] { openDocument(note); });
    // The window is already open when the store changes, so the new text can reach the field only
    // if "Opravit" reads the note again.
    headerOf(books.unit("DL"), note).update({{sypohb::popis, "Změnil kolega"}});
    user.click("Opravit");
    EXPECT_EQ(user.text("popis"), "Změnil kolega")
        << "the edit starts from the stored note, not the one shown";
    // Another field is edited on purpose: the save must store the 7 and still keep the colleague's
    // text.
    user.type("vypno", "7").click("Uložit");
    EXPECT_EQ(books.header(note)[sypohb::popis], "Změnil kolega")
        << "the colleague's comment is not overwritten";
    EXPECT_EQ(books.header(note)[sypohb::vypno], 7_d);
}

TEST_F(DeliveryNoteRights, ANoteThatAnotherUserDeletedMeanwhileIsNotWrittenBack) {
    user.start([this] { openDocument(note); });
    headerOf(books.unit("DL"), note).remove();
    user.click("Opravit").sees(messageText("SYMODS", 7)).click("OK");
    // The window may still be in editing after the message, which the caption of uloz tells. If
    // so, saving is tried as well, and the checks below must hold either way.
    if (user.text("uloz") == "Uložit")
        user.click("Uložit");
    EXPECT_FALSE(user.isAsked("Doklad byl uložen")) << "a note that is gone is not reported saved";
    Cursor headers = books.unit("DL").open(sypohb::table, "doklad");
    EXPECT_FALSE(headers.seek(note)) << "nor brought back";
}

// The labels follow the note's direction: an issue names where it was issued, its customer and seller; the
// return made from it by the corrective action is a receipt and names its supplier and buyer.
TEST_F(DeliveryNoteRights, TheLabelsFollowTheDirectionOfTheNote) {
    firm.set("OPRDL", true, {.module = "DL"});
    firm.set("DLAKCE", false, {.module = "DL"});
    user.start([this] { openDocument(note, {}, true); });
    for (const char* label : {"Vydáno na", "Odběratel", "Prodejce"})
        user.sees(label);
    user.click("akce").click("vybervse").click("Pokračovat");
    // Stops the test when the receipt did not open, since the labels below would otherwise be
    // looked for in the wrong window.
    ASSERT_TRUE(user.title().contains("Příjmový dodací list")) << user.title().toStdString();
    for (const char* label : {"Přijato na", "Dodavatel", "Nákupčí"})
        user.sees(label);
    EXPECT_EQ(user.text("odoklad"), note.text()) << "the receipt names the note it returns";
    user.closeWindow().sees("Opravdu chcete skončit bez uložení?").click("OK");
}

// A note that names no source asks for its organisation number by the right in the delivery notes' own
// module; the right in another module does not reach it. The source is cleared in the store, as an older note
// or another installation may have left it.
TEST_F(DeliveryNoteRights, ANoteWithoutASourceAsksForItsOrganisationNumberByItsOwnModule) {
    headerOf(books.unit("DL"), note).update({{sypohb::odoklad, DocumentNumber()}, {sypohb::vypno, 0_d}});
    struct Case {
        const char* module;
        bool refused;
    };
    // The order of the cases matters, as both work on the same note. The first saves "OP" as the
    // comment; the second types "DL" and is refused, so a stored comment other than "DL" shows
    // that nothing was written.
    for (const Case& c : {Case{"OP", false}, Case{"DL", true}}) {
        SCOPED_TRACE(c.module);
        // Both are switched off before one is switched on, so exactly one module has the right in
        // each turn.
        firm.set("ORGCIS", false, {.module = "OP"});
        firm.set("ORGCIS", false, {.module = "DL"});
        firm.set("ORGCIS", true, {.module = c.module});
        user.start([this] { openDocument(note); }).click("Opravit");
        user.type("popis", c.module).click("Uložit");
        if (c.refused) {
            user.sees("Vyplňte organizační číslo dodacího listu.").click("OK");
            EXPECT_EQ(user.text("uloz"), "Uložit") << "the window stays in editing";
            user.closeWindow();
            if (user.isAsked("Opravdu chcete skončit bez uložení?"))
                user.click("OK");
            EXPECT_NE(books.header(note)[sypohb::popis], "DL") << "nothing written";
        } else {
            EXPECT_EQ(books.header(note)[sypohb::popis], "OP") << "saved without the number";
            EXPECT_FALSE(user.title().contains(note.text())) << "and the window closed";
        }
    }
}

} // namespace
} // namespace tavelorn
