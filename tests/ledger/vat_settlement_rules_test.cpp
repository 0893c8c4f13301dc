#include "codelists/module.h"
#include "consistency/consistency.h"
#include "core/writes/write_context.h"
#include "documents/module.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "ledger/module.h"
#include "ledger/vat/vat_settlement.h"
#include "platform/storage/store.h"
#include "rules/cancelling.h"
#include "rules/module.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"
#include "ui/module.h"

#include <gmock/gmock.h>

#include <map>

namespace tavelorn {
namespace {

using testing::IsEmpty;
using testing::UnorderedElementsAre;

/// VAT lines written into the journal as the posting routines write them, settled by the run itself.
struct VatLines : testing::Test {
    VatLines() {
        session().gdatum = Date(2026, 3, 31);
        Cursor accounts = openTable(uctype::table, "ucetno");
        accounts.insert({{uctype::ucetno, "343100"},
                         {uctype::popis, "DPH z dovozu"},
                         {uctype::ucettyp, "P"},
                         {uctype::evid, "PH"}},
                        WriteContext(books));
    }
    ~VatLines() override {
        if (judged) {
            EXPECT_THAT(checkBooks(firm.database()), IsEmpty());
        }
    }

    /// A header of the unit for the lines to belong to.
    DocumentNumber document(const QString& module, Date issued) {
        const Unit unit = firm.unit(module);
        return openHeaders(unit).insert(
            {{sypohb::mena, "Kč"}, {sypohb::vystdat, issued}, {sypohb::phdat, issued}},
            WriteContext(unit))[sypohb::doklad];
    }
    /// A VAT line of the document: its IDENT.
    QString post(const DocumentNumber& of, const QString& account, bool debit, Decimal vat, Decimal base,
                 const QString& code, Date posted, Date taxed = {}) {
        Cursor lines = books.open(uckohb::table);
        return lines.insert({{uckohb::doklad, of},
                             {uckohb::pricina, "B"},
                             {uckohb::ucetno, account},
                             {uckohb::ucstr, debit},
                             {uckohb::datum, posted},
                             {uckohb::dmena, "Kč"},
                             {uckohb::castka, vat},
                             {uckohb::dcastka, vat},
                             {uckohb::odkazc, code},
                             {uckohb::odkazn, base},
                             {uckohb::odkazd, taxed}},
                            WriteContext(books))[uckohb::ident];
    }
    /// Settles the period into a new document; answers its number.
    DocumentNumber settle(Date settledOn, Date from, Date to) {
        const VatSettlement settlement{
            .target = firm.unit("UD"), .account = "343900", .settledOn = settledOn, .from = from, .to = to};
        const DocumentNumber number = insertSettlementHeader(settlement);
        hlasdph(settlement, number);
        return number;
    }
    Record line(const QString& ident) const {
        Cursor lines = books.open(uckohb::table, "ident");
        lines.seek(ident);
        return lines.record();
    }
    /// The settlement's lines: side, account, VAT code, amount and base.
    QStringList linesOf(const DocumentNumber& settlement) const {
        QStringList lines;
        for (const Record& line : books.open(uckohb::table, "doklad").startingWith(settlement))
            lines << QString("%1 %2 %3 %4 %5")
                         .arg(line[uckohb::ucstr] ? "Dr" : "Cr", line[uckohb::ucetno], line[uckohb::odkazc],
                              line[uckohb::castka].toString(2), line[uckohb::odkazn].toString(2));
        return lines;
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments, registerLedger}};
    Unit books{firm.database(), {.accounting = "01"}};
    /// By the consistency tests at the end.
    bool judged = true;
};

TEST_F(VatLines, LinesOfOneSideAndCodeShareTheTransferLineAcrossTheVatAccounts) {
    const DocumentNumber sales = document("UD", Date(2026, 2, 1));
    post(sales, "343", false, 210, 1000, "T21", Date(2026, 2, 1));
    post(sales, "343", false, 42, 200, "T21", Date(2026, 2, 3));
    post(sales, "343100", false, 21, 100, "T21", Date(2026, 2, 5));
    post(sales, "343", true, 12, 100, "T12", Date(2026, 2, 7));
    const DocumentNumber settlement = settle(Date(2026, 3, 31), Date(2026, 1, 1), Date(2026, 3, 31));
    EXPECT_THAT(linesOf(settlement),
                UnorderedElementsAre("Dr 343 T21 252.00 1200.00", "Dr 343100 T21 21.00 100.00",
                                     "Cr 343900 T21 273.00 1300.00", "Cr 343 T12 12.00 100.00",
                                     "Dr 343900 T12 12.00 100.00"));
}

/// Which of three lines a settlement takes, by the law of its day: a line of 15 March 2011 with no tax date,
/// one of 20 March taxed on 5 April, and a received invoice's line of 2 April whose invoice was issued on
/// 10 March.
struct TaxDateCase {
    const char* name;
    Date settledOn;
    bool marker; ///< PHODKAZD in the comment of the firm's database
    std::vector<int> settled;
};

class SelectionDate : public VatLines, public testing::WithParamInterface<TaxDateCase> {};

TEST_P(SelectionDate, FollowsThePostingDateBeforeTheLawAndTheTaxDateFromIt) {
    const TaxDateCase& day = GetParam();
    judged = false; // the received invoice is no more than its VAT line
    if (day.marker)
        firm.database().setComment(firm.database().comment() + " PHODKAZD");
    const QString lines[]{
        post(document("UD", Date(2011, 3, 15)), "343", false, 21, 100, "T21", Date(2011, 3, 15)),
        post(document("UD", Date(2011, 3, 20)), "343", false, 42, 200, "T21", Date(2011, 3, 20),
             Date(2011, 4, 5)),
        post(document("FP", Date(2011, 3, 10)), "343", true, 63, 300, "T21", Date(2011, 4, 2)),
    };
    ScriptedPrompter script;
    if (day.settled.empty())
        script.expect("Zadaným podmínkám neodpovídá žádný záznam");
    const DocumentNumber settlement = settle(day.settledOn, Date(2011, 1, 1), day.settledOn);
    std::vector<int> settled;
    for (int at = 0; at < 3; ++at) {
        if (line(lines[at])[uckohb::saldo] == settlement)
            settled.push_back(at);
    }
    EXPECT_EQ(settled, day.settled);
    if (day.settledOn >= Date(2011, 3, 31)) {
        EXPECT_EQ(line(lines[0])[uckohb::odkazd], Date(2011, 3, 15));
        EXPECT_EQ(line(lines[2])[uckohb::odkazd], Date(2011, 3, 10)); // the invoice's issue date
    } else {
        EXPECT_EQ(line(lines[0])[uckohb::odkazd], Date());
    }
}

INSTANTIATE_TEST_SUITE_P(
    VatLines, SelectionDate,
    testing::Values(TaxDateCase{"by_posting_date", Date(2011, 3, 30), false, {0, 1}},
                    TaxDateCase{"by_tax_date_under_the_marker", Date(2011, 3, 30), true, {}},
                    TaxDateCase{"by_tax_date_from_the_law", Date(2011, 3, 31), false, {0, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VatLines, CancelledLinesAreNeitherSettledNorReopened) {
    const DocumentNumber sales = document("UD", Date(2026, 2, 1));
    const QString kept = post(sales, "343", false, 210, 1000, "T21", Date(2026, 2, 1));
    const QString cancelled = post(sales, "343", false, 42, 200, "T21", Date(2026, 2, 2));
    const QString later = post(sales, "343", false, 21, 100, "T21", Date(2026, 2, 3));
    const auto cancel = [&](const QString& ident) {
        Cursor lines = books.open(uckohb::table, "ident");
        lines.seek(ident);
        lines.modify(
            [](Record& row) {
                markCancelled(row, {uckohb::doklad, uckohb::saldo});
            },
            WriteContext(books));
    };
    cancel(cancelled);
    const DocumentNumber settlement = settle(Date(2026, 3, 31), Date(2026, 1, 1), Date(2026, 3, 31));
    EXPECT_THAT(linesOf(settlement),
                UnorderedElementsAre("Dr 343 T21 231.00 1100.00", "Cr 343900 T21 231.00 1100.00"));
    EXPECT_EQ(line(cancelled)[uckohb::saldo], DocumentNumber());
    EXPECT_EQ(line(cancelled)[uckohb::odkazd], Date(2026, 2, 2)) << "dated as it would be if revived";

    // A settled line cancelled since keeps what it gave the settlement, which its undo cannot take back.
    cancel(later);
    zrusdph(firm.unit("UD"), settlement);
    EXPECT_EQ(line(kept)[uckohb::saldo], DocumentNumber());
    EXPECT_EQ(line(later)[uckohb::saldo], settlement.lowered());
    EXPECT_THAT(linesOf(settlement),
                UnorderedElementsAre("Dr 343 T21 21.00 100.00", "Cr 343900 T21 21.00 100.00"));
}

TEST_F(VatLines, TheHeaderTakesItsSidesFromTheUnitAndOnlyBalanceSheetAccountsCarryVat) {
    // The side of open amounts: 0 credit, 1 debit, any other by the document, which a settlement takes as
    // debit; the stock side only from 1, a receipt.
    for (const auto& [unitSide, stockSide, debit, receipt] : std::vector<std::tuple<int, int, bool, bool>>{
             {0, 0, false, false}, {1, 1, true, true}, {2, 2, true, false}}) {
        Cursor units = openTable(syjedn::table, "jednno");
        units.seek("UD", "01");
        units.update({{syjedn::stavstr, unitSide}, {syjedn::skstr, stockSide}});
        const Record header =
            plndoklad({.target = firm.unit("UD"), .account = "343900", .settledOn = Date(2026, 3, 31)});
        EXPECT_EQ(header[sypohb::ucstr], debit) << unitSide;
        EXPECT_EQ(header[sypohb::skstr], receipt) << stockSide;
        EXPECT_EQ(header[sypohb::prkod], "HLDPH");
        EXPECT_EQ(header[sypohb::phdat], Date(2026, 3, 31));
    }

    EXPECT_EQ(vatAccounts(books), QStringList({"343       ", "343100    "}));
    Cursor accounts = openTable(uctype::table, "ucetno");
    accounts.seek("343100");
    accounts.update({{uctype::ucettyp, "N"}}, WriteContext(books));
    EXPECT_EQ(vatAccounts(books), QStringList({"343       "}));
}

/// The settlement lines that the lines carrying the document's number call for, by the journal's
/// document key. Lines that hold nothing are left out: a broken run may have appended some, and an undone
/// settlement's empty reversing lines are open lines like any other.
QStringList calledFor(const Unit& books, const DocumentNumber& settlement, const QString& target) {
    std::map<QString, std::pair<Decimal, Decimal>> sums;
    for (const Record& line : books.open(uckohb::table).all()) {
        if (line[uckohb::saldo] != settlement || line[uckohb::doklad] == settlement)
            continue;
        const bool debit = line[uckohb::ucstr];
        for (const auto& [account, side] :
             {std::pair(QString(line[uckohb::ucetno]), !debit), {target, debit}}) {
            auto& [amount, base] =
                sums[QString("%1 %2 %3").arg(side ? "Dr" : "Cr", account, line[uckohb::odkazc])];
            amount += line[uckohb::castka];
            base += line[uckohb::odkazn];
        }
    }
    QStringList lines;
    for (const auto& [group, amounts] : sums)
        if (!amounts.first.isZero() || !amounts.second.isZero())
            lines << group + ' ' + amounts.first.toString(2) + ' ' + amounts.second.toString(2);
    return lines;
}

/// Every write of a settlement fails in turn, as when its process is killed there: the books must be sound
/// after it, the document must hold exactly what its settled lines give it, and a second run into it must
/// settle the rest.
TEST_F(VatLines, ARunBrokenOffAtAnyWriteLeavesSoundBooksThatASecondRunFinishes) {
    const DocumentNumber sales = document("UD", Date(2026, 2, 1));
    for (int at = 0; at < 7; ++at)
        post(sales, at % 3 ? "343" : "343100", at % 2, 10 + at, 100 + at, at % 4 ? "T21" : "T12",
             Date(2026, 2, 1 + at));
    const VatSettlement settlement{.target = firm.unit("UD"),
                                   .account = "343900",
                                   .settledOn = Date(2026, 3, 31),
                                   .from = Date(2026, 1, 1),
                                   // before the settlement day, so that the undone settlements'
                                   // own lines stay out of the rounds that follow
                                   .to = Date(2026, 3, 30),
                                   .linesAtOnce = 3};
    const auto nonZero = [&](const DocumentNumber& number) {
        QStringList lines;
        for (const QString& line : linesOf(number))
            if (!line.endsWith(" 0.00 0.00"))
                lines << line;
        lines.sort();
        return lines;
    };
    bool finished = false;
    for (int failing = 1; !finished; ++failing) {
        const DocumentNumber number = insertSettlementHeader(settlement);
        int writes = 0;
        setWriteFault([&](const QString& table) {
            if (++writes == failing)
                throw Error("Zápis do " + table + " se nezdařil.");
        });
        try {
            hlasdph(settlement, number);
            finished = true;
        } catch (const Error&) {
        }
        setWriteFault({});
        ASSERT_THAT(checkBooks(firm.database()), IsEmpty()) << "write " << failing;
        ASSERT_EQ(nonZero(number), calledFor(books, number, "343900")) << "write " << failing;

        ScriptedPrompter script;
        if (finished)
            script.expect("neodpovídá žádný záznam");
        hlasdph(settlement, number);
        ASSERT_EQ(nonZero(number), calledFor(books, number, "343900")) << "write " << failing;
        ASSERT_THAT(nonZero(number),
                    UnorderedElementsAre("Dr 343100 T12 10.00 100.00", "Cr 343 T21 26.00 206.00",
                                         "Dr 343 T21 12.00 102.00", "Cr 343100 T21 13.00 103.00",
                                         "Dr 343 T12 14.00 104.00", "Dr 343100 T21 16.00 106.00",
                                         "Cr 343900 T12 24.00 204.00", "Cr 343900 T21 28.00 208.00",
                                         "Dr 343900 T21 39.00 309.00"))
            << "write " << failing;
        zrusdph(settlement.target, number); // opens the lines for the next round
    }
}

} // namespace
} // namespace tavelorn
