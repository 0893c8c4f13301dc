// A document window works on a header that other users may delete, change or hold while it is open: asked
// for a number that is not stored, taken for editing or saved after the deletion, it must neither pretend nor
// write the document back as a new one; saved after another user paid it, it keeps the payment; held by
// another live login, it stays read-only until that login ends.

#include "core/access/edit_lock.h"
#include "core/messages.h"
#include "core/writes/write_context.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/sylusk.h"
#include "handles/sypohb.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "trade/module.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::IsEmpty;

class DocumentGoneMeanwhile : public testing::Test {
protected:
    DocumentGoneMeanwhile() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.write("FP", {{"A1", 10, 100}});
        giveTheFirmItsParticulars();
        sold = books.write("FV", {{"A1", 1, 200}});
    }
    /// Another user's deletion of the invoice's header.
    void deleteHeader() const {
        Cursor headers = openHeaders(books.unit("FV"));
        ASSERT_TRUE(headers.seek(sold));
        WriteContext elsewhere;
        elsewhere.servisni_stav = elsewhere.replica = true;
        headers.remove(elsewhere);
    }
    bool editable(const QString& box) { return user.isEnabled(box) && !user.isReadOnly(box); }
    /// The headers of the unit, by their numbers.
    QStringList headers() const {
        QStringList numbers;
        for (const Record& header : openHeaders(books.unit("FV")).all())
            if (header[sypohb::doklad].text().startsWith(u"FV01"))
                numbers << header[sypohb::doklad].text();
        return numbers;
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    DocumentNumber sold;
    User user;
};

TEST_F(DocumentGoneMeanwhile, ANumberThatIsNotStoredOpensNoWindow) {
    const DocumentNumber missing("FV", "01", 99);
    user.start([=] { openDocument(missing); }).sees(messageText("SYMODS", 1)).click("OK");
    EXPECT_THAT(user.windows(), IsEmpty());
}

// Worked by hand: the invoice is shown read-only; another user deletes it; "edit" finds no header to lock,
// so the user is told, the window stays as it was, read-only, and nothing is stored again.
TEST_F(DocumentGoneMeanwhile, TakenForEditingAfterTheDeletionItStaysReadOnly) {
    user.start([number = sold] { openDocument(number); });
    const QString viewing = user.text("uloz");
    user.page("Plátce");
    ASSERT_FALSE(editable("prkod"));
    deleteHeader();
    user.click("uloz").sees(messageText("SYMODS", 7)).click("OK");
    EXPECT_EQ(user.text("uloz"), viewing);
    EXPECT_FALSE(editable("prkod"));
    EXPECT_THAT(headers(), IsEmpty());
}

// Worked by hand: the invoice is taken for editing, then deleted by another user. Its save cannot rewrite a
// header that is gone: the user is told, and the unit has no header again, neither under the old number nor
// under a new one.
TEST_F(DocumentGoneMeanwhile, SavedAfterTheDeletionItIsToldAndNotWrittenAgain) {
    user.start([number = sold] { openDocument(number); }).click("uloz");
    user.page("Plátce");
    ASSERT_TRUE(editable("prkod"));
    deleteHeader();
    user.click("Uložit");
    EXPECT_TRUE(user.isAsked("")) << "the save ended without a word";
    user.click("OK");
    EXPECT_THAT(headers(), IsEmpty());
}

// Worked by hand: the invoice of 242 (200 and VAT 21 %) is taken for editing; meanwhile another user pays it
// whole. Saved from the window with a new description, it keeps the payment that the window never saw: paid
// 242, nothing open.
TEST_F(DocumentGoneMeanwhile, SavedAfterAPaymentMeanwhileItKeepsThePayment) {
    user.start([number = sold] { openDocument(number); }).click("uloz");
    books.pay(sold);
    ASSERT_EQ(books.openRest(sold), 0_d);
    user.type("popis", "Opraveno").click("Uložit");
    while (user.isAsked(""))
        user.click("OK");
    EXPECT_EQ(books.header(sold)[sypohb::popis], "Opraveno");
    EXPECT_EQ(books.header(sold)[sypohb::devuhraz], 242_d);
    EXPECT_EQ(books.openRest(sold), 0_d);
}

// Worked by hand: the invoice, edited 0 times, is taken for editing; meanwhile another user blocks it from
// the register (its edit count becomes -1). A blocked document opens only to be read, so the save from the
// window that was already open may not lift the block: the count stays below zero.
TEST_F(DocumentGoneMeanwhile, SavedAfterABlockMeanwhileItStaysBlocked) {
    user.start([number = sold] { openDocument(number); }).click("uloz");
    ASSERT_EQ(books.header(sold)[sypohb::pocopra], 0);
    {
        Cursor headers = openHeaders(books.unit("FV"));
        ASSERT_TRUE(headers.seek(sold));
        headers.update({{sypohb::pocopra, -1}});
    }
    user.type("popis", "Opraveno").click("Uložit");
    while (user.isAsked(""))
        user.click("OK");
    EXPECT_LT(books.header(sold)[sypohb::pocopra], 0);
}

// Worked by hand: NOVÁK's live login holds the invoice. "Edit" tells who holds it (SYSTEM 6, which names
// the holder) and leaves the window read-only and the lock NOVÁK's. Once that login has ended without
// unlocking, "edit" takes the lock over.
TEST_F(DocumentGoneMeanwhile, HeldByAnotherLiveLoginItStaysReadOnlyUntilThatLoginEnds) {
    const QString other = "_OTHER01";
    openTable(sylusk::table).insert({{sylusk::jmeno, "NOVÁK"}, {sylusk::userident, other}});
    std::optional<Lock> living = holdSessionSign(other);
    {
        Cursor headers = openHeaders(books.unit("FV"));
        ASSERT_TRUE(headers.seek(sold));
        headers.update({{sypohb::ajmeno, other}});
    }
    user.start([number = sold] { openDocument(number); });
    user.click("uloz").sees("NOVÁK").click("OK");
    user.page("Plátce");
    EXPECT_FALSE(editable("prkod"));
    EXPECT_EQ(books.header(sold)[sypohb::ajmeno], other);

    living.reset();
    user.click("uloz");
    EXPECT_TRUE(editable("prkod"));
    EXPECT_EQ(books.header(sold)[sypohb::ajmeno], session().gaktzamek);
}

} // namespace
} // namespace tavelorn
