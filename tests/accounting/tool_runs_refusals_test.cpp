// The accounting tools' windows: what each refuses and leaves open, a target unit that another login removed
// meanwhile, the controls of the depreciation runs, and the starting range that selects no card.

#include "core/context/session.h"
#include "core/messages.h"
#include "core/writes/row_writes.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckodm.h"
#include "handles/uckohb.h"
#include "handles/ucmevi.h"
#include "support/box_widths.h"
#include "support/test_shell.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

struct Tool {
    const char* menu;
    const char* date;             ///< the date's box
    const char* module = nullptr; ///< a module that the run needs
};
const Tool accountingRun{"Účetní odpisy majetku…", "dphdat"};
const Tool taxRun{"Daňové odpisy majetku…", "dphdat"};
const Tool changeOfAccounting{"Změna účtování majetku…", "dphdat"};
const Tool exchangeDifferences{"Výpočet kurzových rozdílů…", "datum", "FV"};

class ToolRuns : public testing::Test {
protected:
    ToolRuns() { shell.logIn(); }
    Unit unit(const QString& module) const { return {session().firm(), module, "01"}; }
    int accountingDocuments() const { return openHeaders(unit("UD")).startingWith(Prefix{"UD01"}).count(); }

    TestShell shell;
    User& user = shell.user;
};

// Without a target unit or without a date a run refuses and its window stays for the missing value.
TEST_F(ToolRuns, EachRunRefusesAMissingUnitOrDateAndStaysOpen) {
    const int before = accountingDocuments();
    for (const Tool& tool : {accountingRun, changeOfAccounting, exchangeDifferences}) {
        SCOPED_TRACE(tool.menu);
        user.choose("Účetnictví", tool.menu);
        const QString title = user.title();
        // The exchange differences name what they write in a message of their own.
        user.click("Provést")
            .sees(tool.module ? QString("Vyberte jednotku účetních dokladů") : messageText("UCKONT", 24))
            .click("OK");
        user.pick("udjednno", "01");
        if (tool.module)
            user.pick("modul", tool.module);
        user.type(tool.date, "")
            .click("Provést")
            .sees(tool.module ? QString("Vyplňte datum") : messageText("UCKONT", 39))
            .click("OK");
        EXPECT_EQ(user.title(), title);
        user.press("ESC");
    }
    user.choose("Účetnictví", taxRun.menu).type(taxRun.date, "");
    user.click("Provést").sees(messageText("UCKONT", 39)).click("OK");
    user.press("ESC");
    EXPECT_EQ(accountingDocuments(), before) << "nothing written";
}

// Another login removes the target unit after it was chosen: the run says so, writes no document and stays.
TEST_F(ToolRuns, ATargetUnitRemovedMeanwhileWritesNothing) {
    const int before = accountingDocuments();
    for (const Tool& tool : {accountingRun, changeOfAccounting, exchangeDifferences}) {
        SCOPED_TRACE(tool.menu);
        user.choose("Účetnictví", tool.menu).pick("udjednno", "01");
        if (tool.module)
            user.pick("modul", tool.module);
        Cursor units = openTable(syjedn::table, "jednno");
        ASSERT_TRUE(units.seek("UD", "01"));
        const Record removed = units.record();
        units.remove();
        const QString title = user.title();
        user.click("Provést").sees(messageText("UCKONT", 27)).click("OK");
        EXPECT_EQ(user.title(), title);
        user.press("ESC");
        units.insert(removed);
    }
    EXPECT_EQ(accountingDocuments(), before);
}

// The date starts as the working date; the range and the group open with their ticks, the group in twelve
// capitals; a run counts finished periods unless told otherwise, and chooses its document only with
// UCNADOKL.
TEST_F(ToolRuns, TheDepreciationRunsControlsStartAsTheirTableSays) {
    const Date working = session().gdatum;
    const QString today = QString("%1.%2.%3")
                              .arg(working.day(), 2, 10, QChar('0'))
                              .arg(working.month(), 2, 10, QChar('0'))
                              .arg(working.year());
    for (const Tool& tool : {accountingRun, taxRun}) {
        SCOPED_TRACE(tool.menu);
        user.choose("Účetnictví", tool.menu);
        EXPECT_EQ(user.text("dphdat"), today);
        EXPECT_FALSE(user.isEnabled("odid"));
        EXPECT_FALSE(user.isEnabled("doid"));
        EXPECT_FALSE(user.isEnabled("kodm"));
        user.check("ikodm");
        expectBoxesTakeTheirWidths(user, {{"kodm", 12, "strojedilna1", "STROJEDILNA1"}});
        user.check("iid");
        EXPECT_TRUE(user.isEnabled("odid"));
        EXPECT_EQ(user.text("odid"), user.text("doid"));
        user.press("ESC");
    }
    user.choose("Účetnictví", accountingRun.menu);
    EXPECT_EQ(user.text("odptyp"), "Odpisy za ukončené období");
    EXPECT_FALSE(user.isEnabled("uddoklad"));
    user.press("ESC");
    shell.set("UCNADOKL", true, {"MA"});
    user.choose("Účetnictví", accountingRun.menu);
    EXPECT_TRUE(user.isEnabled("uddoklad"));
    user.press("ESC");
}

// The exchange differences revalue the documents of invoice, order, stock, accounting and advance modules
// only, and take a unit only once a module is chosen.
TEST_F(ToolRuns, TheExchangeDifferencesOfferTheModulesWithOpenItems) {
    user.choose("Účetnictví", exchangeDifferences.menu);
    QStringList modules;
    for (const QStringList& row : user.rows("modul"))
        modules << (row.isEmpty() ? QString() : row.first().trimmed());
    for (const char* offered : {"FV", "FP"})
        EXPECT_TRUE(modules.contains(offered)) << offered;
    for (const char* left : {"MA", "CP", "OB"})
        EXPECT_FALSE(modules.contains(left)) << left;
    EXPECT_FALSE(user.isEnabled("jednno"));
    user.pick("modul", "FV");
    EXPECT_TRUE(user.isEnabled("jednno"));
    user.press("ESC");
}

// The target units are those of the accounting documents that keep their books in the current set.
TEST_F(ToolRuns, TheTargetUnitsAreThoseOfTheCurrentBooks) {
    Cursor units = openTable(syjedn::table, "jednno");
    ASSERT_TRUE(units.seek("UD", "01"));
    Record own = units.record(), other = units.record();
    own.set(syjedn::jednno, "03").set(syjedn::nazev, "Vlastní knihy");
    other.set(syjedn::jednno, "02").set(syjedn::nazev, "Jiné knihy").set(syjedn::ucno, "77");
    units.insert(own);
    units.insert(other);
    for (const Tool& tool : {accountingRun, changeOfAccounting, exchangeDifferences}) {
        SCOPED_TRACE(tool.menu);
        user.choose("Účetnictví", tool.menu);
        QStringList offered;
        for (const QStringList& row : user.rows("udjednno"))
            offered << (row.isEmpty() ? QString() : row.first().trimmed());
        EXPECT_TRUE(offered.contains("01"));
        EXPECT_TRUE(offered.contains("03"));
        EXPECT_FALSE(offered.contains("02")) << "another set's books";
        user.press("ESC");
    }
}

// A card due for depreciation is left by a run whose range is as it starts, module, unit and blanks, and
// depreciated by one without the range.
TEST_F(ToolRuns, TheStartingRangeSelectsNoCard) {
    unit("UC").open(uckodm::table).insert({{uckodm::kodm, "STROJE"}, {uckodm::typm, 1}});
    Cursor cards = openHeaders(unit("MA"));
    const DocumentNumber card = MainIns(cards,
                                        cards.newRecord().set({{ucmevi::popmaj, "Stroj"},
                                                               {ucmevi::kodm, "STROJE"},
                                                               {ucmevi::ucetpor, "022000"},
                                                               {ucmevi::ucetopr, "082000"},
                                                               {ucmevi::ucetodp, "551000"},
                                                               {ucmevi::ucporobr, 120000_d},
                                                               {ucmevi::datuved, Date(2026, 1, 15)},
                                                               {ucmevi::datuodp, Date(2031, 1, 14)},
                                                               {ucmevi::zpodp, "LIN"},
                                                               {ucmevi::typodp, "M"}}),
                                        WriteContext(unit("MA")))[ucmevi::doklad];
    const auto lastDepreciation = [&] {
        Cursor row = unit("UC").open(ucmevi::table, "doklad");
        EXPECT_TRUE(row.seek(card));
        return Date(row[ucmevi::datlodp]);
    };
    user.choose("Účetnictví", accountingRun.menu).pick("udjednno", "01").type("dphdat", "31.12.2026");
    user.check("iid").click("Provést").sees(messageText("SYSTEM", 106)).click("OK");
    EXPECT_TRUE(lastDepreciation().isEmpty());
    EXPECT_FALSE(unit("UC").open(uckohb::table, "saldono").seek(Prefix{"551000"}));

    user.choose("Účetnictví", accountingRun.menu).pick("udjednno", "01").type("dphdat", "31.12.2026");
    user.click("Provést").sees(messageText("SYSTEM", 106)).click("OK");
    EXPECT_EQ(lastDepreciation(), Date(2026, 12, 31));
}

} // namespace
} // namespace tavelorn
