#include "codelists/module.h"
#include "consistency/consistency.h"
#include "core/context/shared_tables.h"
#include "core/messages.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "ledger/module.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/menus/menus.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::IsEmpty;

/// The words of a message that follow what it names, as the user reads them.
QString tailOf(const QString& group, int number) {
    return messageText(group, number).right(18).trimmed();
}

/// A sale of February with its VAT, an ordinary accounting document of unit UD01, and the accountant at the
/// menu on the last day of March, the firm's books open from the first of January.
struct VatSettlementWindow : testing::Test {
    VatSettlementWindow() {
        books.addItem("A1");
        books.on(Date(2026, 2, 10));
        books.write("FV", {{"A1", 10, 1000}});
        const Unit journal = books.unit("UD");
        ordinary = openHeaders(journal).insert({{sypohb::mena, "Kč"},
                                                {sypohb::phdat, Date(2026, 2, 10)},
                                                {sypohb::prkod, "UCEL"},
                                                {sypohb::cislodokl, 1}},
                                               WriteContext(journal))[sypohb::doklad];
        openTable(symain::table).update({{symain::minucdat, Date(2026, 1, 1)}});
        books.on(Date(2026, 3, 31));
        user.start([] { GENMENU("MAIN", {.bar = true}); });
    }
    ~VatSettlementWindow() override { EXPECT_THAT(checkBooks(firm.database()), IsEmpty()); }

    void open() { user.choose("Účetnictví", "Hlášení DPH…"); }
    /// The first quarter of 2026 settled in the window for the unit 01 on 343900, and told posted: the
    /// settlement's document.
    DocumentNumber settleTheQuarter() {
        open();
        user.pick("udjednno", "01")
            .type("datumod", "1.1.2026")
            .type("dphdat", "31.3.2026")
            .type("ucetno", "343900");
        user.click("Provést").sees("je zaúčtováno dokladem").click("OK");
        return DocumentNumber(user.text("uddoklad"));
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerLedger}};
    Bookkeeper books{firm.database()};
    DocumentNumber ordinary;
    User user;
};

// The window opens on a new settlement; the old settlement's controls wait for the other mode, and the unit
// stays open in both.
TEST_F(VatSettlementWindow, ItOpensOnANewSettlementAndEachModeOpensItsOwnControls) {
    open();
    for (const char* caption :
         {"Cílová jednotka účetních dokladů", "Datum zúčtování DPH", "Do odvodu zahrnout DPH od",
          "Hlášení DPH přeúčtovat na účet", "Číslo účetního dokladu"})
        user.sees(caption);
    // The days are those of the next period that the firm has to settle, which starts at the first open
    // posting day here.
    EXPECT_EQ(user.text("datumod"), "01.01.2026");
    EXPECT_TRUE(user.isChecked("Nové hlášení"));
    EXPECT_EQ(user.text("uddoklad"), "");

    struct Mode {
        const char* option;
        bool isNew;
    };
    for (const Mode mode : {Mode{"Staré hlášení", false}, Mode{"Nové hlášení", true}}) {
        SCOPED_TRACE(mode.option);
        user.click(mode.option);
        for (const char* control : {"dphdat", "datumod", "datumdo", "ucetno", "Provést"})
            EXPECT_EQ(user.isEnabled(control), mode.isNew) << control;
        for (const char* control : {"uddoklad", "Tisk", "Zrušit"})
            EXPECT_EQ(user.isEnabled(control), !mode.isNew) << control;
        EXPECT_TRUE(user.isEnabled("udjednno"));
    }
    user.click("Skončit");
}

// The units offered are those of accounting documents kept in the current accounting set.
TEST_F(VatSettlementWindow, TheUnitListOffersTheAccountingDocumentUnitsOfTheCurrentSet) {
    books.addUnit("UD", "02", "Doklady jiné účetní sady");
    books.addUnit("UD", "03", "Doklady téže sady");
    {
        Cursor units = firm.database().open(syjedn::table.inSet("00"), "jednno");
        ASSERT_TRUE(units.seek("UD", "02"));
        WriteContext asSetUp;
        asSetUp.servisni_stav = asSetUp.replica = true;
        units.update({{syjedn::ucno, "99"}}, asSetUp);
    }
    open();
    QStringList offered;
    for (const QStringList& row : user.rows("udjednno"))
        offered << row.at(0);
    EXPECT_THAT(offered, testing::Contains("01"));
    EXPECT_THAT(offered, testing::Contains("03"));
    EXPECT_THAT(offered, testing::Not(testing::Contains("02")));
    user.click("Skončit");
}

// The document field lists the unit's settlements alone, and takes a number in capitals.
TEST_F(VatSettlementWindow, TheDocumentFieldOffersOnlyTheUnitsSettlements) {
    const DocumentNumber settlement = settleTheQuarter();
    ASSERT_FALSE(settlement.isEmpty());

    user.click("Nové hlášení").click("Staré hlášení");
    std::vector<QStringList> offered = user.rows("uddoklad");
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].at(0), settlement.text());
    user.type("uddoklad", settlement.text().toLower()).press("TAB");
    EXPECT_EQ(user.text("uddoklad"), settlement.text());
    user.click("Skončit");
}

// Worked by hand: February's sale carries 2 100 of VAT on 343. Settled, its line and the reversing line on
// 343 name the settlement as their open item; undone, neither names it any more, and the settlement's lines
// stay at nothing.
TEST_F(VatSettlementWindow, AnUndoneSettlementLeavesNoLineNamingIt) {
    const DocumentNumber settlement = settleTheQuarter();
    Cursor journal = books.unit("UD").open(uckohb::table, "saldono");
    ASSERT_EQ(journal.startingWith("343", settlement).count(), 2);

    user.click("Zrušit");
    EXPECT_EQ(journal.startingWith("343", settlement).count(), 0);
    for (const Record& line : books.unit("UD").open(uckohb::table, "doklad").startingWith(settlement)) {
        EXPECT_EQ(line[uckohb::castka], 0_d) << line[uckohb::ucetno].toStdString();
        EXPECT_EQ(line[uckohb::odkazn], 0_d) << line[uckohb::ucetno].toStdString();
    }
    user.click("Skončit");
}

// Another user deleted the settlement's header while the window showed it: neither the undo nor the print
// finds it (UCKONT 28), and the settled lines keep naming it.
TEST_F(VatSettlementWindow, ASettlementDeletedMeanwhileIsNeitherUndoneNorPrinted) {
    const DocumentNumber settlement = settleTheQuarter();
    Cursor headers = openHeaders(books.unit("UD"));
    ASSERT_TRUE(headers.seek(settlement));
    const Record header = headers.record();
    headers.remove(WriteContext(books.unit("UD")));

    for (const char* button : {"Zrušit", "Tisk"}) {
        SCOPED_TRACE(button);
        user.click(button).sees(tailOf("UCKONT", 28)).click("OK");
    }
    Cursor journal = books.unit("UD").open(uckohb::table, "saldono");
    EXPECT_EQ(journal.startingWith("343", settlement).count(), 2);
    user.click("Skončit");
    headers.insert(header, asSupplied()); // back as it was, with the sums that its lines keep on it
}

// Another user removed the target unit after it was chosen: the settlement is refused and writes nothing.
TEST_F(VatSettlementWindow, AUnitRemovedMeanwhileIsRefusedWithNothingWritten) {
    open();
    user.pick("udjednno", "01").type("ucetno", "343900");
    Cursor headers = openHeaders(books.unit("UD"));
    Cursor units = firm.database().open(syjedn::table.inSet("00"), "jednno");
    ASSERT_TRUE(units.seek("UD", "01"));
    const Record unit = units.record();
    units.remove(asSupplied());
    user.click("Provést").sees(tailOf("UCKONT", 27)).click("OK");
    EXPECT_EQ(user.text("uddoklad"), "");
    EXPECT_TRUE(user.isChecked("Nové hlášení"));
    EXPECT_EQ(headers.startingWith(Prefix{"UD01"}).count(), 1) << "the ordinary one";
    user.click("Skončit");
    units.insert(unit, asSupplied());
}

} // namespace
} // namespace tavelorn
