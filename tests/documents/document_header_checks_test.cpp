// What the unit asks of a document's header before it is saved, and the numbers that the insert gives a
// header that passes.

#include "core/messages.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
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

struct Desk {
    Desk() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        giveTheFirmItsParticulars();
    }
    /// A new invoice to ALFA, saved without items.
    User& saveNew() {
        user.start([] { openNewDocument("FV", "01"); });
        if (user.text("prkod").isEmpty())
            user.page("Plátce").type("prkod", "ALFA");
        return user.click("Uložit");
    }
    QStringList invoices() const {
        QStringList numbers;
        for (const Record& header : openHeaders(books.unit("FV")).all())
            if (header[sypohb::doklad].text().startsWith(u"FV01"))
                numbers << header[sypohb::doklad].text();
        return numbers;
    }

    TestFirm firm{{registerRules, registerUi, registerDocuments, registerTrade}};
    Bookkeeper books{firm.database()};
    User user;
};

// Worked by hand, on a working date of 2 March: a unit that requires a cost centre or a project refuses a
// header without it (10 before 11); a last date of the unit after the issue date refuses it (33) unless the
// unit switches the sequence off; an issue date on the last date itself is not earlier and passes.
TEST(HeaderChecks, TheUnitsRequirementsRefuseANewHeaderByTheirNumbers) {
    struct Case {
        const char* what;
        Changes unit;
        int refusal; // 0: saved; -1: refused, by the issue date's own check or by 33
    };
    const std::vector<Case> cases{
        {"cost centre", {{syjedn::povstre, true}}, 10},
        {"project", {{syjedn::povproj, true}}, 11},
        {"both", {{syjedn::povstre, true}, {syjedn::povproj, true}}, 10},
        {"dated before the last date", {{syjedn::ldat, Date(2026, 3, 10)}}, -1},
        {"sequence off", {{syjedn::ldat, Date(2026, 3, 10)}, {syjedn::datposl, true}}, 0},
        {"on the last date", {{syjedn::ldat, Date(2026, 3, 2)}}, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        Desk desk;
        Changes unit = each.unit;
        unit.push_back({syjedn::prkod, QString("ALFA")});
        unit.push_back({syjedn::stredisko, QString()});
        unit.push_back({syjedn::projekt, QString()});
        desk.books.changeUnit("FV", unit);
        if (each.refusal) {
            if (each.refusal > 0) {
                desk.saveNew().sees(messageText("ULOZENI", each.refusal)).click("OK");
            } else {
                // The issue date's field may tell it as the window opens, before any save. The unit gives
                // the partner, as typing one would check the dates again.
                bool told = false;
                const auto answer = [&] {
                    if (desk.user.isAsked("")) {
                        told = true;
                        desk.user.click("OK");
                    }
                };
                desk.user.start([] { openNewDocument("FV", "01"); });
                answer();
                desk.user.click("Uložit");
                answer();
                EXPECT_TRUE(told);
            }
            EXPECT_THAT(desk.invoices(), testing::IsEmpty());
            EXPECT_EQ(desk.user.windows().size(), 1) << "the document stays open for editing";
        } else {
            desk.saveNew().sees(messageText("SYMODS", 11)).click("OK");
            EXPECT_EQ(desk.invoices().size(), 1);
        }
    }
}

// Worked by hand: of two invoices issued on 5 and 6 March, the second may not be moved before the first
// (the issue date's field refuses it before the header check's 33 can); moved onto the first one's day it
// is saved.
TEST(HeaderChecks, ASavedHeaderMayNotBeDatedBeforeTheOneBeforeIt) {
    for (const auto& [typed, refused] : {std::pair{"04.03.2026", true}, std::pair{"05.03.2026", false}}) {
        SCOPED_TRACE(typed);
        Desk desk;
        desk.firm.set("EDITVYSTDA", true, {.module = "FV"});
        desk.books.write("FP", {{"A1", 10, 100}});
        desk.books.on(Date(2026, 3, 5)).write("FV", {{"A1", 1, 200}});
        const DocumentNumber second = desk.books.on(Date(2026, 3, 6)).write("FV", {{"A1", 1, 200}});
        desk.user.start([second] { openDocument(second); }).click("uloz").type("vystdat", typed);
        desk.user.click("Uložit");
        if (refused) {
            EXPECT_TRUE(desk.user.isAsked("")) << "refused, by the field's own check or by 33";
            desk.user.click("OK");
            EXPECT_EQ(desk.books.header(second)[sypohb::vystdat], Date(2026, 3, 6));
        } else {
            EXPECT_THAT(desk.user.windows(), testing::IsEmpty());
            EXPECT_EQ(desk.books.header(second)[sypohb::vystdat], Date(2026, 3, 5));
        }
    }
}

// Worked by hand: the unit last gave serial 41 and visible number 20260077; the next header is
// FV0100000042 with visible number 20260078, and the unit moves on to both.
TEST(HeaderChecks, TheInsertGivesTheNextNumbersOfTheUnit) {
    Desk desk;
    desk.books.changeUnit("FV", {{syjedn::ident, 41}, {syjedn::dident, 20260077}});
    desk.saveNew().sees(messageText("SYMODS", 11)).click("OK");
    ASSERT_THAT(desk.invoices(), testing::ElementsAre("FV0100000042"));
    EXPECT_EQ(desk.books.header(DocumentNumber("FV0100000042"))[sypohb::cislodokl], 20260078_d);
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("FV", "01"));
    EXPECT_EQ(units[syjedn::ident], 42);
    EXPECT_EQ(units[syjedn::dident], 20260078);
}

} // namespace
} // namespace tavelorn
