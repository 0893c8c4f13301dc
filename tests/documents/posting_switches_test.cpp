// The settings, rights, unit and module fields that posting reads, each set in the firm's data and seen as
// the accountant sees it at the posting window, or in what the real saves write to the ledger.
#include "accounting/module.h"
#include "codelists/module.h"
#include "consistency/consistency.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/document_save.h"
#include "documents/framework/document_windows.h"
#include "documents/module.h"
#include "documents/posting/posting_window.h"
#include "handles/skcisl.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/ucproj.h"
#include "handles/ucstre.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::Contains;
using testing::Not;

/// An accountant at the posting window of an accounting document of ALFA, on the cost centre HLAV and the
/// project P1, with an issued invoice of 1,000 open.
struct PostingWindowSwitches : testing::Test {
    PostingWindowSwitches() {
        books.on(Date(2026, 3, 2));
        books.addWork("W", {{skcisl::dphprod, "N0"}});
        sale = books.write("FV", {{"W", 1, 1000}});
        const Unit journal = books.unit("UD");
        journal.open(ucstre::table).insert({{ucstre::stredisko, "HLAV"}, {ucstre::popis, "Hlavní"}});
        journal.open(ucproj::table).insert({{ucproj::projekt, "P1"}, {ucproj::prkod, "ALFA"}});
        journal.open(ucproj::table).insert({{ucproj::projekt, "P2"}, {ucproj::prkod, "BETA"}});
        document = openHeaders(journal).insert({{sypohb::mena, "Kč"},
                                                {sypohb::phdat, Date(2026, 3, 2)},
                                                {sypohb::prkod, "ALFA"},
                                                {sypohb::stredisko, "HLAV"},
                                                {sypohb::projekt, "P1"}},
                                               WriteContext(journal))[sypohb::doklad];
    }
    ~PostingWindowSwitches() override { EXPECT_THAT(checkBooks(firm.database()), testing::IsEmpty()); }

    User& openWindow() {
        return user.start([this] { KontDokl(document, ""); });
    }

    /// Posts the bank's side of a payment, which leaves the document waiting for its other side.
    User& postBank(const QString& amount) {
        return user.type("ucetno", "221").type("mdcastka", amount).click("Kontovat");
    }

    /// The first column of a list's rows.
    QStringList codes(const QString& list) {
        QStringList found;
        for (const QStringList& row : user.rows(list))
            found << row.value(0).trimmed();
        return found;
    }

    /// A second unit of issued invoices, on the same account as the first.
    void addSecondInvoiceUnit() {
        Cursor units = openTable(syjedn::table, "jednno");
        ASSERT_TRUE(units.seek("FV", "01"));
        Record second = units.record();
        second.set(syjedn::jednno, "02").set(syjedn::nazev, "Faktury vydané 2");
        for (Field<Decimal> total :
             {syjedn::prij, syjedn::vyd, syjedn::stav, syjedn::devprij, syjedn::devvyd, syjedn::devstav})
            second.set(total, 0);
        units.insert(second);
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerAccounting}};
    Bookkeeper books{firm.database()};
    User user;
    DocumentNumber sale;
    DocumentNumber document;
};

TEST_F(PostingWindowSwitches, UnderNeplnstprTheEditorLeavesTheHeadersCostCentreAndProject) {
    for (const bool setting : {false, true}) {
        firm.set("NEPLNSTPR", setting, {"UD"});
        openWindow();
        EXPECT_EQ(user.text("stredisko").startsWith("HLAV"), !setting) << setting;
        EXPECT_EQ(user.text("projekt").startsWith("P1"), !setting) << setting;
        user.closeWindow();
    }
}

TEST_F(PostingWindowSwitches, PokontaciNamesWhatRunsAfterEachSavedLine) {
    QStringList calls;
    registry().routine("PO_KONTACI", [&calls](const QString& window) { calls << window; });
    for (const QString& procedure : {QString(), QString("PO_KONTACI")}) {
        firm.set("POKONTACI", procedure, {"UD"});
        openWindow();
        postBank("100");
        user.type("ucetno", "221").click("Kontovat"); // the balancing line that the editor proposes
        user.closeWindow();
    }
    EXPECT_EQ(calls, (QStringList{"u" + document.text(), "u" + document.text()}))
        << "twice under the setting, never without it";
}

TEST_F(PostingWindowSwitches, UnderProjprkodTheProjectsAreThoseOfThePartner) {
    for (const bool setting : {false, true}) {
        firm.set("PROJPRKOD", setting, {"UC"});
        openWindow().type("ucetno", "221");
        const QStringList offered = codes("projekt");
        EXPECT_THAT(offered, Contains("P1")) << setting;
        if (setting)
            EXPECT_THAT(offered, Not(Contains("P2")));
        else
            EXPECT_THAT(offered, Contains("P2"));
        user.closeWindow();
    }
}

TEST_F(PostingWindowSwitches, UnderUctujppCashDocumentsAreOpenItemsToo) {
    for (const bool setting : {false, true}) {
        firm.set("UCTUJPP", setting, {"UD"});
        openWindow();
        const QStringList offered = codes("smodul");
        EXPECT_THAT(offered, Contains("FV"));
        if (setting)
            EXPECT_THAT(offered, Contains("PO"));
        else
            EXPECT_THAT(offered, Not(Contains("PO")));
        user.closeWindow();
    }
}

TEST_F(PostingWindowSwitches, AUnitUnderBlokplatitIsNotOfferedForPayment) {
    addSecondInvoiceUnit();
    for (const bool setting : {false, true}) {
        firm.set("BLOKPLATIT", setting, {.module = "FV", .unit = "02"});
        openWindow().type("smodul", "FV").press("Tab");
        const QStringList offered = codes("sjedn");
        EXPECT_THAT(offered, Contains("01"));
        if (setting)
            EXPECT_THAT(offered, Not(Contains("02")));
        else
            EXPECT_THAT(offered, Contains("02"));
        user.closeWindow();
    }
}

TEST_F(PostingWindowSwitches, UnderSpolucetTheChosenUnitStaysThoughItsAccountBelongsToAnother) {
    addSecondInvoiceUnit();
    for (const bool setting : {false, true}) {
        firm.set("SPOLUCET", setting, {"UC"});
        openWindow().type("smodul", "FV").press("Tab").type("sjedn", "02").press("Tab");
        EXPECT_EQ(user.text("ucetno").left(3), "311");
        EXPECT_EQ(user.text("sjedn").left(2), setting ? "02" : "01") << setting;
        user.closeWindow();
    }
}

TEST_F(PostingWindowSwitches, WithoutDelkontNoLineCanBeRemoved) {
    for (const bool setting : {false, true}) {
        firm.set("DELKONT", setting, {"UC"});
        openWindow();
        EXPECT_EQ(user.isVisible("Odstranit"), setting);
        user.closeWindow();
    }
}

TEST_F(PostingWindowSwitches, AnOverPaymentOfAnInvoiceIsRefusedUnlessItsUnitHasPreplatek) {
    const QString invoiceNumber = books.header(sale)[sypohb::cislodokl].toString(0);
    struct Case {
        bool preplatek;
        const char* told;
        Decimal rest; ///< of the invoice afterwards, the rows one after another
    };
    for (const Case& row : {Case{false, "přeplácení dokladů není povoleno", 0},
                            Case{true, "Touto částkou bude doklad přeplacen", -1200}}) {
        books.changeUnit("FV", {{syjedn::preplatek, row.preplatek}});
        openWindow();
        postBank("1200");
        user.type("ucetno", "311").press("Tab").type("scislodokl", invoiceNumber).press("Tab");
        user.type("dalcastka", "1200").press("Tab").sees(row.told).click("OK");
        if (!row.preplatek) {
            EXPECT_EQ(user.focus(), "dalcastka");
            user.type("dalcastka", "1000").press("Tab");
        }
        user.click("Kontovat");
        if (row.preplatek) // the line's own check before it is written
            user.sees(row.told).click("OK");
        else // what is left of the bank's amount
            user.type("ucetno", "221").click("Kontovat");
        user.closeWindow();
        EXPECT_EQ(books.openRest(sale), row.rest) << row.preplatek;
    }
}

TEST_F(PostingWindowSwitches, KontujOffersThePostingOfAnAccountingDocument) {
    for (const bool right : {false, true}) {
        firm.set("KONTUJ", right, {"UD"});
        user.start([this] { openDocument(document); });
        EXPECT_EQ(user.isVisible("Kontovat"), right) << right;
        user.closeWindow();
    }
}

} // namespace
} // namespace tavelorn
