// The accounting carry-over of the year closing, from the sample shop of 2026 after a little business: the
// next firm's journal opens with the balances, the VAT lines, the open invoices and every carried document
// balanced, and a second run after corrections ends where one run on the corrected year would.

#include "consistency/consistency.h"
#include "core/context/shared_tables.h"
#include "core/context/unit_tables.h"
#include "core/writes/row_writes.h"
#include "documents/module.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/symain.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "maintenance/closing/carry_over.h"
#include "maintenance/closing/ledger.h"
#include "maintenance/closing/next_firm.h"
#include "maintenance/closing/users.h"
#include "maintenance/firms/new_firm.h"
#include "maintenance/maintenance_test.h"
#include "platform/files/paths.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"
#include "platform/values/clock.h"
#include "support/bookkeeper.h"

#include "closing_shop.h"

#include <QTemporaryDir>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

const Date closing(2026, 12, 31);

class LedgerCarryOver : public ClosingShop {
protected:
    /// Every account of the unit ticked, as the checklist of the closing window has them.
    Checklist everyAccount() const {
        QStringList keys;
        for (const Record& account : open().open("UCTYPE01").all())
            keys << "UC01" + account[uctype::ucetno].trimmed();
        return Checklist(keys);
    }
    void carryOver(const Checklist& checklist) const {
        const std::optional<CarryOver> frame = CarryOver::enter();
        ASSERT_TRUE(frame);
        PRENESUC(*frame, checklist, "01", "701");
    }

    /// Debit less credit of the live lines of an account in the next firm's journal.
    Decimal nextBalance(const QString& account) const {
        Decimal sum;
        for (const Record& line : nextLedger().open(uckohb::table).all()) {
            if (!line[uckohb::zruseno] && line[uckohb::ucetno].trimmed() == account)
                sum += line[uckohb::ucstr] ? line[uckohb::castka] : -line[uckohb::castka];
        }
        return sum;
    }
    /// Every live line of the next firm's journal, as the journal window would list it.
    QStringList journal() const {
        QStringList lines;
        for (const Record& line : nextLedger().open(uckohb::table, "doklad").all()) {
            if (!line[uckohb::zruseno])
                lines << line[uckohb::doklad].text() + " " + linesOf(line[uckohb::doklad]).join(", ");
        }
        lines.removeDuplicates();
        return lines;
    }
    Record nextHeader(const DocumentNumber& document) const {
        Cursor headers = Unit::of(next(), document)->open(sypohb::table, "doklad");
        EXPECT_TRUE(headers.seek(document)) << document;
        return headers.record();
    }
};

TEST_F(LedgerCarryOver, OpensTheNextYearWithBalancesVatLinesAndOpenInvoices) {
    const DocumentNumber bought = books->write("FP", {{"A1", 10, 100}});
    const DocumentNumber sold = books->write("FV", {{"A1", 4, 200}});
    books->pay(sold, {.amount = 400});
    const DocumentNumber paidInCash = books->write("FV", {{"A1", 1, 200}});
    books->pay(paidInCash, {.module = "PO"});
    GENFIRMU(fino, {closing, nextFolder, 20270001});

    carryOver(everyAccount());

    // Bank 400, cash 242, the invoice's rest 568 and the supplier's 1210 open, VAT 210 paid less 168 and 42
    // due.
    EXPECT_EQ(nextBalance("221"), 400_d);
    EXPECT_EQ(nextBalance("311"), 568_d);
    EXPECT_EQ(nextBalance("321"), -1210_d);
    EXPECT_EQ(nextBalance("343"), 0_d);
    EXPECT_EQ(nextBalance("211"), 242_d);
    EXPECT_EQ(nextBalance("132"), 0_d); // the stock carry-over's
    EXPECT_EQ(nextBalance("604"), 0_d);
    EXPECT_EQ(nextBalance(""), 0_d);
    const Record invoice = nextHeader(sold);
    EXPECT_EQ(invoice[sypohb::castka], 968_d);
    EXPECT_EQ(invoice[sypohb::uhraz], 400_d);
    EXPECT_THAT(linesOf(closingDocument),
                testing::IsSupersetOf(QStringList{"Dr 221 U 400.00", "Cr 311 U 400.00 " + sold.text()}));
    // Each VAT line under its own document, which its closing line balances.
    EXPECT_THAT(linesOf(bought), testing::Contains("Dr 343 U 210.00"));
    EXPECT_THAT(linesOf(sold), testing::Contains("Cr 343 U 168.00"));
    // A settled invoice's VAT line comes under its header, which holds nothing of the closed year and is
    // posted so.
    EXPECT_THAT(linesOf(paidInCash), UnorderedElementsAre("Dr 311 A 0.00 " + paidInCash.text(),
                                                          "Cr 343 U 42.00", "Dr 701 U 42.00"));
    EXPECT_EQ(nextHeader(paidInCash)[sypohb::castka], 0_d);
    EXPECT_EQ(nextHeader(paidInCash)[sypohb::uhraz], 0_d);
    // The cash desk opens with its balance in its own closing document.
    const DocumentNumber cash("PO0100000000");
    EXPECT_THAT(linesOf(cash), ElementsAre("Dr 211 U 242.00", "Cr 701 U 242.00"));
    EXPECT_EQ(nextHeader(cash)[sypohb::castka], 242_d);
    EXPECT_TRUE(nextHeader(cash)[sypohb::ucstr]);
    EXPECT_THAT(checkBooks(open()), IsEmpty());
    EXPECT_THAT(checkBooks(next()), IsEmpty());
}

TEST_F(LedgerCarryOver, RunAgainAfterCorrectionsEndsAsOneRunAndLeavesTheNewYearsLines) {
    books->write("FP", {{"A1", 10, 100}});
    const DocumentNumber sold = books->write("FV", {{"A1", 4, 200}});
    books->pay(sold, {.amount = 400});
    const DocumentNumber settled = books->write("FV", {{"A1", 1, 200}});
    const DocumentNumber refund = books->pay(settled);
    const DocumentNumber later = books->write("FV", {{"A1", 1, 200}});
    GENFIRMU(fino, {closing, nextFolder, 20270001});
    carryOver(everyAccount());
    EXPECT_THAT(linesOf(closingDocument),
                UnorderedElementsAre("Dr 221 U 642.00", "Cr 311 U 400.00 " + sold.text(), "Cr 701 U 242.00"));

    // Typed in the new year between the runs.
    Cursor nextJournal = nextLedger().open(uckohb::table);
    const DocumentNumber typed("ID0120270005");
    for (const bool debit : {true, false}) {
        Record line = nextJournal.newRecord().set({{uckohb::doklad, typed},
                                                   {uckohb::pricina, "B"},
                                                   {uckohb::ucetno, debit ? "221" : "604"},
                                                   {uckohb::ucstr, debit},
                                                   {uckohb::datum, Date(2027, 1, 5)},
                                                   {uckohb::castka, 50},
                                                   {uckohb::dcastka, 50}});
        MainIns(nextJournal, line, WriteContext(nextLedger()));
    }
    const QStringList typedLines = linesOf(typed);
    std::vector<Record> typedRows;
    for (const Record& line : nextLedger().open(uckohb::table, "doklad").startingWith(typed))
        typedRows.push_back(line);

    EXPECT_EQ(nextHeader(later)[sypohb::castka], 242_d);

    // In the closed year the invoice is paid another 168, the settled one's payment is taken back and the
    // later invoice is paid in full.
    books->pay(sold, {.amount = 168});
    books->cancelPayment(refund);
    books->pay(later);
    Cursor oldHeaders = Unit(open(), "FV", "01").open(sypohb::table, "doklad");
    ASSERT_TRUE(oldHeaders.seek(sold));
    oldHeaders.update({{sypohb::popis, "Dodávka papíru"}}, asCarriedOver());
    carryOver(everyAccount());

    EXPECT_THAT(linesOf(closingDocument),
                UnorderedElementsAre("Dr 221 U 810.00", "Cr 311 U 400.00 " + sold.text(),
                                     "Cr 311 U 168.00 " + sold.text(), "Cr 701 U 242.00"));
    EXPECT_EQ(nextBalance("311"), 642_d);
    EXPECT_EQ(nextBalance("221"), 860_d);
    // The invoice's item is gone with what it posted; its VAT stays for the VAT records.
    EXPECT_THAT(linesOf(later),
                UnorderedElementsAre("Dr 311 A 0.00 " + later.text(), "Cr 343 U 42.00", "Dr 701 U 42.00"));
    EXPECT_EQ(nextHeader(later)[sypohb::castka], 0_d);
    EXPECT_EQ(nextHeader(later)[sypohb::uhraz], 0_d);
    EXPECT_EQ(nextHeader(sold)[sypohb::uhraz], 568_d);
    EXPECT_EQ(nextHeader(sold)[sypohb::castka], 968_d);
    EXPECT_EQ(nextHeader(sold)[sypohb::popis], "Dodávka papíru");
    EXPECT_EQ(nextHeader(settled)[sypohb::castka], 242_d);
    EXPECT_EQ(nextBalance(""), 0_d);
    EXPECT_EQ(linesOf(typed), typedLines);
    std::vector<Record> typedAfter;
    for (const Record& line : nextLedger().open(uckohb::table, "doklad").startingWith(typed))
        typedAfter.push_back(line);
    EXPECT_EQ(typedAfter, typedRows);

    // Unchanged data, the same journal.
    const QStringList once = journal();
    carryOver(everyAccount());
    EXPECT_EQ(journal(), once);
}

// A firm of single-entry books counts the revenue of an invoice when it is paid: the open invoice of 968
// takes its revenue of 800 and the cost of its goods, 400, into the next year, its own item countering
// nothing, and the closing account balances the rest. Its VAT line comes once, with the VAT account.
TEST_F(LedgerCarryOver, ASingleEntryFirmCarriesTheRevenueOfItsOpenInvoicesOnceWithTheirVat) {
    Cursor firms = openTable(symain::table, "fino");
    ASSERT_TRUE(firms.seek(fino));
    firms.update({{symain::ackod, ":JU"}});
    books->write("FP", {{"A1", 10, 100}});
    const DocumentNumber sold = books->write("FV", {{"A1", 4, 200}});
    books->pay(sold, {.amount = 400});
    GENFIRMU(fino, {closing, nextFolder, 20270001});

    carryOver(everyAccount());

    EXPECT_THAT(linesOf(sold), UnorderedElementsAre("Dr 311 A 968.00 " + sold.text(), "Cr 604 U 800.00",
                                                    "Dr 504 U 400.00", "Cr 701 U 400.00", "Cr 343 U 168.00"));
    EXPECT_EQ(nextBalance("311"), 568_d);
    EXPECT_EQ(nextBalance("343"), books->balance("343"));
    EXPECT_EQ(nextBalance("604"), -800_d);
    EXPECT_EQ(nextBalance(""), 0_d);
    EXPECT_THAT(checkBooks(next()), IsEmpty());
    const QStringList once = journal();
    carryOver(everyAccount());
    EXPECT_EQ(journal(), once);

    books->pay(sold, {.amount = 568});
    carryOver(everyAccount());
    EXPECT_EQ(nextBalance("311"), 0_d);
    EXPECT_EQ(nextBalance("604"), 0_d) << "paid in the closed year, the revenue stays there";
    EXPECT_EQ(nextBalance(""), 0_d);
    EXPECT_THAT(checkBooks(next()), IsEmpty());
}

TEST_F(LedgerCarryOver, CarriesVatLineByLineApartByCostCentreOrSummedWithTheRight) {
    const DocumentNumber bought = books->write("FP", {{"A1", 10, 100}});
    books->write("FV", {{"A1", 4, 200}});
    // The received invoice's VAT of 210 stands in two lines of two cost centres, 168 and 42.
    Cursor oldJournal = Unit(open(), "UC", "01").open(uckohb::table, "doklad");
    ASSERT_TRUE(oldJournal.locate([&](const Record& line) {
        return line[uckohb::doklad] == bought && line[uckohb::ucetno].trimmed() == "343";
    }));
    Record second = oldJournal.record();
    oldJournal.update({{uckohb::castka, 168}, {uckohb::dcastka, 168}, {uckohb::stredisko, "S1"}},
                      asCarriedOver());
    second.set({{uckohb::castka, 42}, {uckohb::dcastka, 42}, {uckohb::stredisko, "S2"}, {uckohb::ident, ""}});
    oldJournal.insert(second, asCarriedOver());
    GENFIRMU(fino, {closing, nextFolder, 20270001});

    carryOver(everyAccount());
    EXPECT_THAT(linesOf(bought), testing::IsSupersetOf(QStringList{"Dr 343 U 168.00", "Dr 343 U 42.00"}));
    EXPECT_EQ(nextBalance("343"), 42_d);

    // With the right, the account's balance in one line of the closing document; the lines of each
    // document go.
    firm.set("PRENOSSDPH", true, {.module = "UC"});
    const std::optional<CarryOver> frame = CarryOver::enter();
    ASSERT_TRUE(frame);
    PRENESUZIV(*frame);
    carryOver(everyAccount());
    EXPECT_FALSE(linesOf(bought).join(",").contains("343"));
    EXPECT_THAT(linesOf(closingDocument), testing::Contains("Dr 343 U 42.00"));
    EXPECT_EQ(nextBalance("343"), 42_d);
    EXPECT_EQ(nextBalance(""), 0_d);
}

TEST_F(LedgerCarryOver, SkipsAnAccountWhoseUnitTheNextFirmLacksAndAUnitWithNothingTicked) {
    const DocumentNumber sold = books->write("FV", {{"A1", 4, 200}});
    books->pay(sold, {.amount = 400});
    GENFIRMU(fino, {closing, nextFolder, 20270001});
    Cursor accounts = open().open("UCTYPE01", "ucetno");
    ASSERT_TRUE(accounts.seek("311"));
    accounts.update({{uctype::jednno, "02"}});

    carryOver(Checklist({"UC02221", "SK01A1"}));
    EXPECT_FALSE(Unit(next(), "UD", "01").open(sypohb::table, "doklad").seek(closingDocument));

    ASSERT_TRUE(accounts.seek("378"));
    accounts.update({{uctype::modul, "ZZ"}, {uctype::jednno, "01"}});

    script.expect("FV02").expect("ZZ");
    carryOver(everyAccount());
    EXPECT_THAT(linesOf(closingDocument), testing::Contains("Dr 221 U 400.00"));
    // What is not carried is still in the next chart; the next unit keeps the closing account.
    Cursor nextChart = nextLedger().open(uctype::table, "ucetno");
    for (const char* account : {"604", "132", "701", "311"})
        EXPECT_TRUE(nextChart.seek(account)) << account;
    EXPECT_EQ(nextLedger().row()[syjedn::platba], "701");
    EXPECT_EQ(nextBalance("311"), 0_d);
    EXPECT_EQ(nextBalance(""), 0_d);
}

TEST_F(LedgerCarryOver, CarriesOpenItemsAdvancesAndTheDirectSaleDesk) {
    const DocumentNumber sold = books->write("FV", {{"A1", 4, 200}});
    const DocumentNumber order = books->write("OV", {{"A1", 1, 100}});
    books->write("PP", {{"A1", 1, 200}});
    const DocumentNumber missing("FV0120269999");
    Cursor oldJournal = Unit(open(), "UC", "01").open(uckohb::table);
    const auto add = [&](const QString& account, bool debit, Decimal amount, const DocumentNumber& item) {
        oldJournal.insert(oldJournal.newRecord().set({{uckohb::doklad, DocumentNumber("ID0120260077")},
                                                      {uckohb::pricina, "B"},
                                                      {uckohb::ucetno, account},
                                                      {uckohb::ucstr, debit},
                                                      {uckohb::datum, Date(2026, 11, 20)},
                                                      {uckohb::castka, amount},
                                                      {uckohb::dcastka, amount},
                                                      {uckohb::saldo, item}}),
                          WriteContext(Unit(open(), "UC", "01")));
    };
    add("378", true, 1000, sold);
    add("378", false, 400, sold);
    add("378", true, 200, {});
    add("378", true, 50, missing);
    add("314", true, 500, order);
    GENFIRMU(fino, {closing, nextFolder, 20270001});

    // The open item whose document is not there goes with the lines without one, in the closed year too.
    script.expect(missing.text());
    carryOver(everyAccount());
    EXPECT_THAT(linesOf(closingDocument),
                testing::IsSupersetOf(QStringList{"Dr 378 U 250.00", "Dr 378 U 600.00 " + sold.text()}));
    for (const Record& line : Unit(open(), "UC", "01").open(uckohb::table).all())
        EXPECT_NE(line[uckohb::saldo], missing);
    EXPECT_EQ(nextBalance("378"), 850_d);
    EXPECT_EQ(nextBalance("314"), 500_d);
    EXPECT_EQ(nextBalance("211100"), 242_d);
    const Record desk = nextHeader(DocumentNumber("PP0100000000"));
    EXPECT_EQ(desk[sypohb::castka], 242_d);
    EXPECT_EQ(desk[sypohb::ucetno], "211100");
    EXPECT_EQ(nextHeader(order)[sypohb::castka], 0_d);
    EXPECT_EQ(nextBalance(""), 0_d);

    // Line by line with the right of the orders' unit: the advance as it was paid.
    firm.set("UZAVDET", true, {.module = "OV", .unit = "01"});
    const std::optional<CarryOver> frame = CarryOver::enter();
    ASSERT_TRUE(frame);
    PRENESUZIV(*frame);
    carryOver(everyAccount());
    QStringList advances;
    for (const QString& line : linesOf(closingDocument)) {
        if (line.contains(" 314 "))
            advances << line;
    }
    EXPECT_THAT(advances, ElementsAre("Dr 314 U 500.00 " + order.text()));
    EXPECT_THAT(linesOf(closingDocument),
                testing::IsSupersetOf(QStringList{"Dr 378 U 250.00", "Dr 378 U 600.00 " + sold.text()}));
    EXPECT_EQ(nextBalance("378"), 850_d);
    EXPECT_EQ(nextBalance("314"), 500_d);
    EXPECT_EQ(nextBalance("211100"), 242_d);
    EXPECT_EQ(nextBalance(""), 0_d);

    // Unchanged, a run writes nothing: not even a line cancelled and written again.
    const int rows = nextLedger().open(uckohb::table).rowCount();
    carryOver(everyAccount());
    EXPECT_EQ(nextLedger().open(uckohb::table).rowCount(), rows);
}

// An invoice paid and then cancelled line by line stands at 0 with its payment open as an overpayment: the
// next year has its header, posted at 0 as its own main line, and the payment that is to be returned.
TEST_F(LedgerCarryOver, CarriesAnInvoiceWhoseLinesAreAllCancelledWithItsPayment) {
    const DocumentNumber sold = books->write("FV", {{"A1", 4, 200}});
    books->pay(sold, {.amount = 400});
    ASSERT_TRUE(books->cancel(sold));
    ASSERT_THAT(checkBooks(open()), IsEmpty());
    GENFIRMU(fino, {closing, nextFolder, 20270001});

    for (int run = 1; run <= 2; ++run) {
        carryOver(everyAccount());
        EXPECT_THAT(linesOf(sold), testing::Contains("Dr 311 A 0.00 " + sold.text())) << "run " << run;
        EXPECT_THAT(linesOf(closingDocument), testing::Contains("Cr 311 U 400.00 " + sold.text()));
        EXPECT_EQ(nextHeader(sold)[sypohb::castka], 0_d);
        EXPECT_EQ(nextHeader(sold)[sypohb::uhraz], 400_d);
        EXPECT_EQ(nextBalance("311"), -400_d);
        EXPECT_EQ(nextBalance(""), 0_d);
        EXPECT_THAT(checkBooks(next()), IsEmpty()) << "run " << run;
    }
}

TEST_F(LedgerCarryOver, IsRunByTheClosingWindowWithItsChecklist) {
    const DocumentNumber sold = books->write("FV", {{"A1", 4, 200}});
    books->pay(sold, {.amount = 400});
    GENFIRMU(fino, {closing, nextFolder, 20270001});
    if (!open().tables().contains("SYUZAV00"))
        open().create(
            {.name = "SYUZAV00",
             .fields = {FieldDefinition::parse("UZAKCE", "C 14"), FieldDefinition::parse("UZSTAV", "C 4"),
                        FieldDefinition::parse("POPIS", "C 64")}});
    Cursor checklist = open().open("SYUZAV00");
    for (const auto& [key, state] : {std::pair{"UC01221", "ANO"}, std::pair{"UC01311", "NE"}})
        checklist.insert(
            checklist.newRecord().setValue("UZAKCE", Value(key)).setValue("UZSTAV", Value(state)));
    workAreas::add("uzali", open().open("SYUZAV00"));

    registry().call("PRENESUC", {Value("uzali"), Value("01"), Value("701")});
    workAreas::close("uzali");

    EXPECT_THAT(linesOf(closingDocument), ElementsAre("Dr 221 U 400.00", "Cr 701 U 400.00"));
    EXPECT_EQ(nextBalance("311"), 0_d);
}

} // namespace
} // namespace tavelorn
