// The accounting carry-over account by account, from lines written into the closed year's journal by hand:
// each kind of balance-sheet account opens the next year as the closing account's counterpart, and a run
// after corrections rewrites or cancels what the earlier run wrote.
//
// The firm closes on 31.12.2026 into a next firm of 2027; 701 is the closing account. The accounts of the
// hand working are added to the closed year's chart, so that nothing else of the sample firm touches them.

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

#include <map>

namespace tavelorn {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;
using testing::UnorderedElementsAre;

const Date closingDay(2026, 12, 31);
const Date november(2026, 11, 15);

/// A line of the closed year's journal: {"261900", true, 1000} is a debit of 1000.
struct OldLine {
    QString account;
    bool debit;
    Decimal amount;
    QString document = "ID0120260077";
    QString item{};
    QString cause = "B";
    QString vatCode{};
    Decimal base{};
    std::optional<Decimal> inCurrency{};
    Date day = november;
};

class LedgerAccountKinds : public ClosingShop {
protected:
    Unit openLedger() const { return Unit(open(), "UC", "01"); }
    void makeNextFirm() const { GENFIRMU(fino, {closingDay, nextFolder, 20270001}); }

    /// An account of the closed year's chart.
    void addAccount(const QString& number, const QString& type, const Changes& fields = {}) const {
        Cursor chart = open().open("UCTYPE01", "ucetno");
        Record account = chart.newRecord().set(
            {{uctype::ucetno, number}, {uctype::popis, "Účet " + number}, {uctype::ucettyp, type}});
        account.set(fields);
        chart.insert(account);
    }
    void changeAccount(const QString& number, const Changes& fields) const {
        Cursor chart = open().open("UCTYPE01", "ucetno");
        ASSERT_TRUE(chart.seek(number)) << number;
        chart.update(fields);
    }
    /// Writes the line into the closed year's journal and answers its identifier.
    QString post(const OldLine& line) const {
        Cursor journal = openLedger().open(uckohb::table);
        Record row = journal.newRecord().set({{uckohb::doklad, DocumentNumber(line.document)},
                                              {uckohb::pricina, line.cause},
                                              {uckohb::ucetno, line.account},
                                              {uckohb::ucstr, line.debit},
                                              {uckohb::datum, line.day},
                                              {uckohb::castka, line.amount},
                                              {uckohb::dcastka, line.inCurrency.value_or(line.amount)},
                                              {uckohb::scastka, line.inCurrency.value_or(line.amount)},
                                              {uckohb::saldo, DocumentNumber(line.item)},
                                              {uckohb::odkazc, line.vatCode},
                                              {uckohb::odkazn, line.base}});
        journal.insert(row, WriteContext(openLedger()));
        QString ident;
        for (const Record& written : openLedger().open(uckohb::table).all()) {
            if (written[uckohb::doklad] == row[uckohb::doklad] &&
                written[uckohb::ucetno] == row[uckohb::ucetno] && written[uckohb::ucstr] == line.debit &&
                written[uckohb::castka] == line.amount)
                ident = written[uckohb::ident];
        }
        return ident;
    }
    /// Cancels a line of the closed year as a correction there would.
    void cancelOld(const QString& ident) const {
        Cursor journal = openLedger().open(uckohb::table);
        ASSERT_TRUE(journal.locate([&](const Record& line) { return line[uckohb::ident] == ident; }));
        journal.update({{uckohb::zruseno, true}}, asCarriedOver());
    }

    void carry(const QStringList& accounts) const {
        QStringList keys;
        for (const QString& account : accounts)
            keys << "UC01" + account;
        const std::optional<CarryOver> frame = CarryOver::enter();
        ASSERT_TRUE(frame);
        PRENESUC(*frame, Checklist(keys), "01", "701");
    }
    /// The next firm's users, with the rights given to the logged-in user since the next firm was made.
    void carryUsers() const {
        const std::optional<CarryOver> frame = CarryOver::enter();
        ASSERT_TRUE(frame);
        PRENESUZIV(*frame);
    }

    /// The one live line of the document on the account.
    Record lineOn(const DocumentNumber& document, const QString& account) const {
        std::vector<Record> found;
        for (const Record& line : liveLinesOf(document)) {
            if (line[uckohb::ucetno].trimmed() == account)
                found.push_back(line);
        }
        EXPECT_EQ(found.size(), 1u) << document << " " << account;
        return found.empty() ? Record() : found.front();
    }
    /// Every line of the next firm's journal, the cancelled ones too, on the account.
    std::vector<Record> everyLineOn(const QString& account) const {
        std::vector<Record> lines;
        for (const Record& line : nextLedger().open(uckohb::table).all()) {
            if (line[uckohb::ucetno].trimmed() == account)
                lines.push_back(line);
        }
        return lines;
    }
    std::optional<Record> nextHeader(const DocumentNumber& document) const {
        Cursor headers = Unit::of(next(), document)->open(sypohb::table, "doklad");
        if (!headers.seek(document))
            return std::nullopt;
        return headers.record();
    }
    QString homeCurrency() const { return openLedger().row()[syjedn::mena]; }
};

// An asset account debited 1000 and credited 300 opens with a debit of 700; a liability account credited 500
// and debited 800 with a credit of -300 (the same effect, a debit of 300). Lines of causes X and Y and
// cancelled lines count for nothing. The closing line balances both: a credit of 700 + 300 = 1000. A credit
// of 200 made later in the closed year lowers the carried line to 500 and the closing line to 800; a further
// 500 brings the balance to 0, which cancels the line and leaves the closing line the liability's 300.
TEST_F(LedgerAccountKinds, APlainAccountOpensWithItsBalanceOnItsNaturalSide) {
    makeNextFirm();
    addAccount("261900", "A");
    addAccount("461900", "P");
    addAccount("261901", "A");
    post({"261900", true, 1000});
    post({"261900", false, 300});
    post({"261900", true, 5000, "ID0120260078", {}, "X"});
    post({"261900", false, 4000, "ID0120260078", {}, "Y"});
    cancelOld(post({"261900", true, 999}));
    post({"461900", false, 500});
    post({"461900", true, 800});

    carry({"261900", "461900", "261901"});

    EXPECT_THAT(linesOf(closingDocument),
                UnorderedElementsAre("Dr 261900 U 700.00", "Cr 461900 U -300.00", "Cr 701 U 1000.00"));
    const Record asset = lineOn(closingDocument, "261900");
    EXPECT_EQ(asset[uckohb::datum], closingDay);
    EXPECT_EQ(asset[uckohb::dcastka], 700_d);
    EXPECT_EQ(asset[uckohb::dmena], homeCurrency());
    EXPECT_EQ(lineOn(closingDocument, "461900")[uckohb::dcastka], -300_d);
    EXPECT_THAT(everyLineOn("261901"), IsEmpty()) << "an account without lines carries nothing";
    const QString ident = asset[uckohb::ident];

    post({"261900", false, 200});
    carry({"261900", "461900", "261901"});
    EXPECT_THAT(linesOf(closingDocument),
                UnorderedElementsAre("Dr 261900 U 500.00", "Cr 461900 U -300.00", "Cr 701 U 800.00"));
    EXPECT_EQ(lineOn(closingDocument, "261900")[uckohb::ident], ident) << "rewritten, not written anew";

    post({"261900", false, 500});
    carry({"261900", "461900", "261901"});
    EXPECT_THAT(linesOf(closingDocument), UnorderedElementsAre("Cr 461900 U -300.00", "Cr 701 U 300.00"));
    const std::vector<Record> lines = everyLineOn("261900");
    ASSERT_EQ(lines.size(), 1u) << "the cancelled line stays in the journal";
    EXPECT_TRUE(lines[0][uckohb::zruseno]);
    EXPECT_EQ(lines[0][uckohb::doklad].text(), closingDocument.text().toLower());
    EXPECT_EQ(lines[0][uckohb::opravil], session().gaktjmeno);
    EXPECT_EQ(lines[0][uckohb::datopra].date(), Date(2026, 12, 30));
}

// Without the right, each VAT line comes under its own document with cause U, its date, code and base: the
// invoice's 210 on the credit side, which the control pass balances with a debit of 210 on the closing
// account under the invoice, dated as the line. A line of 0 with a base of 500 comes too (and needs no
// closing line); one of 0 without a base, and one with an open item, do not. Once the invoice's old line is
// cancelled, its carried line and its closing line go.
TEST_F(LedgerAccountKinds, WithoutTheRightEachVatLineComesUnderItsOwnDocument) {
    makeNextFirm();
    addAccount("343900", "P", {{uctype::evid, "PH"}});
    const DocumentNumber invoice("FV0100000123"), empty("FP0100000050"), baseOnly("FP0100000051"),
        itemLine("ID0120260079");
    const QString invoiceLine = post({"343900", false, 210, invoice.text(), {}, "B", "21", 1000});
    post({"343900", true, 0, empty.text(), {}, "B", "21", 0});
    post({"343900", true, 0, baseOnly.text(), {}, "B", "15", 500, {}, Date(2026, 10, 1)});
    post({"343900", true, 100, itemLine.text(), invoice.text(), "B", "21", 476});

    carry({"343900"});

    EXPECT_THAT(linesOf(invoice), UnorderedElementsAre("Cr 343900 U 210.00", "Dr 701 U 210.00"));
    const Record vat = lineOn(invoice, "343900");
    EXPECT_EQ(vat[uckohb::datum], november);
    EXPECT_EQ(vat[uckohb::odkazc], "21");
    EXPECT_EQ(vat[uckohb::odkazn], 1000_d);
    EXPECT_EQ(lineOn(invoice, "701")[uckohb::datum], november);
    EXPECT_THAT(linesOf(empty), IsEmpty());
    EXPECT_THAT(linesOf(baseOnly), UnorderedElementsAre("Dr 343900 U 0.00"));
    EXPECT_EQ(lineOn(baseOnly, "343900")[uckohb::odkazn], 500_d);
    EXPECT_THAT(linesOf(itemLine), IsEmpty());
    EXPECT_FALSE(linesOf(closingDocument).join("|").contains("343900"));

    cancelOld(invoiceLine);
    carry({"343900"});
    EXPECT_THAT(linesOf(invoice), IsEmpty());
    EXPECT_THAT(linesOf(baseOnly), UnorderedElementsAre("Dr 343900 U 0.00"));
}

// A VAT line of an accounting document brings the document's header into the next year, its sums at 0 and
// its other fields as they were. The document, balanced by itself while its two VAT lines of 100 stand, has
// no closing line; once the credit is cancelled in the closed year, the debit gets one of 100.
TEST_F(LedgerAccountKinds, AVatLinesDocumentComesWithItsHeaderAndAClosingLineOnlyWhileUnbalanced) {
    makeNextFirm();
    addAccount("343900", "P", {{uctype::evid, "PH"}});
    const DocumentNumber entry("UD0120260005");
    Cursor oldHeaders = openLedger().open(sypohb::table, "doklad");
    oldHeaders.insert(oldHeaders.newRecord().set({{sypohb::doklad, entry},
                                                  {sypohb::popis, "Oprava DPH"},
                                                  {sypohb::castka, 500},
                                                  {sypohb::devcastka, 500},
                                                  {sypohb::uhraz, 200},
                                                  {sypohb::phdat, november}}),
                      asCarriedOver());
    post({"343900", true, 100, entry.text(), {}, "B", "21", 476});
    const QString credit = post({"343900", false, 100, entry.text(), {}, "B", "15", 476});

    carry({"343900"});
    EXPECT_THAT(linesOf(entry), UnorderedElementsAre("Dr 343900 U 100.00", "Cr 343900 U 100.00"));
    Cursor nextHeaders = nextLedger().open(sypohb::table, "doklad");
    ASSERT_TRUE(nextHeaders.seek(entry));
    EXPECT_EQ(nextHeaders.record()[sypohb::popis], "Oprava DPH");
    EXPECT_EQ(nextHeaders.record()[sypohb::phdat], november);
    EXPECT_EQ(nextHeaders.record()[sypohb::castka], 0_d);
    EXPECT_EQ(nextHeaders.record()[sypohb::devcastka], 0_d);
    EXPECT_EQ(nextHeaders.record()[sypohb::uhraz], 0_d);

    cancelOld(credit);
    carry({"343900"});
    EXPECT_THAT(linesOf(entry), UnorderedElementsAre("Dr 343900 U 100.00", "Cr 701 U 100.00"));
}

// With the right the VAT account opens in the closing document. Without any open item on it, its balance in
// one line without a VAT code: codes 21 (debit 500) and 15 (credit 150) net a debit of 350. With an open-item
// line on the account, a line per code and side: code 21 debits 100 + 50 (bases 1000 + 500) and a credit of
// 30 (base 300) give a debit of 150 with base 1500 and a credit of 30 with base 300; the open-item line is
// carried by neither. Code 15's debit of 40 carried in the first run goes once its old line is cancelled, and
// the first account's line once the account has no line left in the closed year.
TEST_F(LedgerAccountKinds, WithTheRightVatIsSummedPerCodeAndSide) {
    makeNextFirm();
    firm.set("PRENOSSDPH", true, {.module = "UC"});
    carryUsers();
    addAccount("343910", "P", {{uctype::evid, "PH"}});
    addAccount("343920", "P", {{uctype::evid, "PH"}});
    post({"343910", true, 500, "FP0100000061", {}, "B", "21", 2380});
    post({"343910", false, 150, "FV0100000062", {}, "B", "15", 1000});
    post({"343920", true, 100, "FP0100000063", {}, "B", "21", 1000});
    post({"343920", true, 50, "FP0100000064", {}, "B", "21", 500});
    post({"343920", false, 30, "FV0100000065", {}, "B", "21", 300});
    const QString fifteen = post({"343920", true, 40, "FP0100000066", {}, "B", "15", 400});
    post({"343920", true, 77, "ID0120260080", "FV0100000065", "B", "21", 0});

    carry({"343910", "343920"});

    QStringList vatLines;
    for (const Record& line : liveLinesOf(closingDocument)) {
        if (line[uckohb::ucetno].trimmed() != "701")
            vatLines << QString("%1 %2 %3 %4 %5")
                            .arg(line[uckohb::ucstr] ? "Dr" : "Cr", line[uckohb::ucetno].trimmed(),
                                 line[uckohb::castka].toString(2), line[uckohb::odkazn].toString(2),
                                 line[uckohb::odkazc].trimmed())
                            .trimmed();
    }
    EXPECT_THAT(vatLines, UnorderedElementsAre("Dr 343910 350.00 0.00", "Dr 343920 150.00 1500.00 21",
                                               "Cr 343920 30.00 300.00 21", "Dr 343920 40.00 400.00 15"));
    for (const DocumentNumber& document : {DocumentNumber("FP0100000061"), DocumentNumber("FP0100000063")})
        EXPECT_THAT(linesOf(document), IsEmpty()) << "nothing under the documents themselves";
    // 350 + 150 - 30 + 40 on the debit side.
    EXPECT_THAT(linesOf(closingDocument), Contains("Cr 701 U 510.00"));

    cancelOld(fifteen);
    carry({"343910", "343920"});
    EXPECT_THAT(linesOf(closingDocument), UnorderedElementsAre("Dr 343910 U 350.00", "Dr 343920 U 150.00",
                                                               "Cr 343920 U 30.00", "Cr 701 U 470.00"));

    // The closed year's lines of the first account removed altogether: its line goes.
    Cursor oldJournal = openLedger().open(uckohb::table);
    std::vector<RecordNumber> removed;
    for (oldJournal.top(); !oldJournal.atEnd(); oldJournal.next()) {
        if (oldJournal.record()[uckohb::ucetno].trimmed() == "343910")
            removed.push_back(oldJournal.recordNumber());
    }
    ASSERT_EQ(removed.size(), 2u);
    for (const RecordNumber number : removed) {
        ASSERT_TRUE(oldJournal.goTo(number));
        oldJournal.remove();
    }
    carry({"343910", "343920"});
    EXPECT_THAT(linesOf(closingDocument),
                UnorderedElementsAre("Dr 343920 U 150.00", "Cr 343920 U 30.00", "Cr 701 U 120.00"));
}

// An unbound account with open items: the lines without one (200) and each open item's balance (the first
// invoice's 1000 - 400) come in lines of their own; the second invoice, settled at 500 - 500, gets none. The
// invoice named is copied into the next year with its sums at 0, the settled one not. A liability's open item
// credited 300 comes as a credit of 300. Later in the closed year the first invoice is paid off and the
// lines without an open item are cancelled: both carried lines go, and the closing line is the liability's.
TEST_F(LedgerAccountKinds, AnUnboundAccountOpensWithAnOpenItemPerDocument) {
    const DocumentNumber first = books->write("FV", {{"A1", 4, 200}});
    const DocumentNumber second = books->write("FV", {{"A1", 1, 200}});
    makeNextFirm();
    addAccount("379900", "A", {{uctype::osaldo, true}});
    addAccount("479900", "P", {{uctype::osaldo, true}});
    post({"379900", true, 1000, "ID0120260081", first.text()});
    post({"379900", false, 400, "ID0120260082", first.text()});
    post({"379900", true, 500, "ID0120260083", second.text()});
    post({"379900", false, 500, "ID0120260084", second.text()});
    const QString loose = post({"379900", true, 200});
    post({"479900", false, 300, "ID0120260085", second.text()});

    carry({"379900", "479900"});

    EXPECT_THAT(linesOf(closingDocument),
                UnorderedElementsAre("Dr 379900 U 200.00", "Dr 379900 U 600.00 " + first.text(),
                                     "Cr 479900 U 300.00 " + second.text(), "Cr 701 U 500.00"));
    const std::optional<Record> copied = nextHeader(first);
    ASSERT_TRUE(copied);
    EXPECT_EQ((*copied)[sypohb::castka], 0_d);
    EXPECT_EQ((*copied)[sypohb::devcastka], 0_d);
    EXPECT_EQ((*copied)[sypohb::uhraz], 0_d);
    EXPECT_EQ((*copied)[sypohb::prkod], "ALFA");
    EXPECT_EQ(lineOn(closingDocument, "479900")[uckohb::datum], closingDay);

    post({"379900", false, 600, "ID0120260086", first.text()});
    cancelOld(loose);
    carry({"379900", "479900"});
    EXPECT_THAT(linesOf(closingDocument),
                UnorderedElementsAre("Cr 479900 U 300.00 " + second.text(), "Dr 701 U 300.00"));
}

/// A line of an unbound open-item account whose open item then lost its document in the closed year (its
/// header removed, its lines' open item emptied there), run again.
class StaleOpenItem : public LedgerAccountKinds {
protected:
    void SetUp() override {
        makeNextFirm();
        addAccount("379900", "A", {{uctype::osaldo, true}});
        const QString debit = post({"379900", true, 1000, "ID0120260081", first.text()});
        const QString credit = post({"379900", false, 400, "ID0120260082", first.text()});
        carry({"379900"});
        ASSERT_THAT(linesOf(closingDocument),
                    UnorderedElementsAre("Dr 379900 U 600.00 " + first.text(), "Cr 701 U 600.00"));
        ident = lineOn(closingDocument, "379900")[uckohb::ident];

        Cursor oldHeaders = Unit::of(open(), first)->open(sypohb::table, "doklad");
        ASSERT_TRUE(oldHeaders.seek(first));
        oldHeaders.remove();
        Cursor oldJournal = openLedger().open(uckohb::table);
        for (const QString& line : {debit, credit}) {
            ASSERT_TRUE(oldJournal.locate([&](const Record& row) { return row[uckohb::ident] == line; }));
            oldJournal.update({{uckohb::saldo, DocumentNumber()}}, asCarriedOver());
        }
        carry({"379900"});
    }

    const DocumentNumber first = books->write("FV", {{"A1", 4, 200}});
    QString ident;
};

// The lines now without an open item carry their 600 once: no second line beside the old one.
TEST_F(StaleOpenItem, ItsBalanceIsCarriedOnce) {
    std::vector<Record> lines;
    for (const Record& line : liveLinesOf(closingDocument)) {
        if (line[uckohb::ucetno].trimmed() == "379900")
            lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0][uckohb::castka], 600_d);
    EXPECT_TRUE(lines[0][uckohb::ucstr]);
    EXPECT_THAT(linesOf(closingDocument), Contains("Cr 701 U 600.00"));
}

// The stale line is taken over by the lines without an open item, keeping the open item and identifier that
// it had.
TEST_F(StaleOpenItem, ItsLineIsTakenOverWithItsOpenItemAndIdentifier) {
    EXPECT_THAT(linesOf(closingDocument),
                UnorderedElementsAre("Dr 379900 U 600.00 " + first.text(), "Cr 701 U 600.00"));
    EXPECT_EQ(lineOn(closingDocument, "379900")[uckohb::ident], ident);
}

// An invoice of 968 paid 400 in the closed year opens under its own number with one item of its full total
// countering the closing account; a payment of 100 made in the new year before the run is repeated counts in
// what is paid (500). Once the closed year's payment is cancelled there, its carried line goes and only the
// new year's 100 stays paid.
TEST_F(LedgerAccountKinds, AnOpenInvoiceCountsWhatTheNewYearPaysAndLosesACancelledPayment) {
    const DocumentNumber sold = books->write("FV", {{"A1", 4, 200}});
    const DocumentNumber payment = books->pay(sold, {.amount = 400});
    makeNextFirm();
    carry({"311"});

    std::vector<Record> items;
    for (const Record& item : Unit::of(next(), sold)->open(skuchb::table, "cislouc").startingWith(sold)) {
        if (!item[skuchb::zruseno])
            items.push_back(item);
    }
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0][skuchb::popis], "Přenos úhrady dokladu");
    EXPECT_EQ(items[0][skuchb::kod], "UZAV");
    EXPECT_EQ(items[0][skuchb::typ], "NE");
    EXPECT_EQ(items[0][skuchb::mnoz], 1_d);
    EXPECT_EQ(items[0][skuchb::cena], 968_d);
    EXPECT_EQ(items[0][skuchb::ucettrz], "701");

    Cursor nextJournal = nextLedger().open(uckohb::table);
    Record paidLater = nextJournal.newRecord().set({{uckohb::doklad, DocumentNumber("ID0120270003")},
                                                    {uckohb::pricina, "B"},
                                                    {uckohb::ucetno, "311"},
                                                    {uckohb::ucstr, false},
                                                    {uckohb::datum, Date(2027, 1, 10)},
                                                    {uckohb::castka, 100},
                                                    {uckohb::dcastka, 100},
                                                    {uckohb::scastka, 100},
                                                    {uckohb::saldo, sold}});
    MainIns(nextJournal, paidLater, WriteContext(nextLedger()));
    carry({"311"});
    EXPECT_EQ(nextHeader(sold).value()[sypohb::uhraz], 500_d);
    EXPECT_EQ(nextHeader(sold).value()[sypohb::castka], 968_d);

    books->cancelPayment(payment);
    carry({"311"});
    EXPECT_FALSE(linesOf(closingDocument).join("|").contains(sold.text()));
    EXPECT_EQ(nextHeader(sold).value()[sypohb::uhraz], 100_d);
    EXPECT_EQ(nextHeader(sold).value()[sypohb::castka], 968_d);
}

// An invoice whose every line on the bound account was cancelled in the closed year has nothing open: it is
// not made in the next year.
TEST_F(LedgerAccountKinds, AnInvoiceWithoutLinesOnItsAccountIsNotCarried) {
    const DocumentNumber sold = books->write("FV", {{"A1", 4, 200}});
    makeNextFirm();
    for (const Record& line : openLedger().open(uckohb::table).all()) {
        if (line[uckohb::ucetno].trimmed() == "311" && line[uckohb::saldo] == sold)
            cancelOld(line[uckohb::ident]);
    }
    carry({"311"});
    EXPECT_FALSE(nextHeader(sold));
    EXPECT_FALSE(linesOf(closingDocument).join("|").contains(sold.text()));
}

// A document of a unit with payments but no voucher items, posted 968 on the debit side and paid 400: one
// line on the other side of -568 naming it, dated with its day, balanced by a credit of 568. With the right
// of its unit, the two lines come as they were, under identifiers of the next firm's own series, and the
// summed line goes. Its header, changed in the new year meanwhile, is left as it is. Paid off, every carried
// line goes, the header stays.
TEST_F(LedgerAccountKinds, AnOpenDocumentOfAUnitWithPaymentsOpensWithItsRest) {
    const DocumentNumber order = books->write("OV", {{"A1", 1, 100}});
    Cursor oldHeaders = Unit::of(open(), order)->open(sypohb::table, "doklad");
    ASSERT_TRUE(oldHeaders.seek(order));
    oldHeaders.update({{sypohb::ucstr, true}, {sypohb::phdat, Date(2026, 11, 5)}}, asCarriedOver());
    makeNextFirm();
    post({"314", true, 968, "ID0120260087", order.text()});
    post({"314", false, 400, "ID0120260088", order.text()});

    carry({"314"});
    EXPECT_THAT(linesOf(closingDocument),
                UnorderedElementsAre("Cr 314 U -568.00 " + order.text(), "Cr 701 U 568.00"));
    EXPECT_EQ(lineOn(closingDocument, "314")[uckohb::datum], Date(2026, 11, 5));
    ASSERT_TRUE(nextHeader(order));
    EXPECT_EQ(nextHeader(order).value()[sypohb::castka], 0_d);

    Cursor nextHeaders = Unit::of(next(), order)->open(sypohb::table, "doklad");
    ASSERT_TRUE(nextHeaders.seek(order));
    nextHeaders.update({{sypohb::popis, "Záloha dohodnutá v lednu"}}, asCarriedOver());
    firm.set("UZAVDET", true, {.module = "OV", .unit = "01"});
    carryUsers();
    carry({"314"});
    EXPECT_THAT(linesOf(closingDocument),
                UnorderedElementsAre("Dr 314 U 968.00 " + order.text(), "Cr 314 U 400.00 " + order.text(),
                                     "Cr 701 U 568.00"));
    EXPECT_EQ(nextHeader(order).value()[sypohb::popis], "Záloha dohodnutá v lednu");

    post({"314", false, 568, "ID0120260089", order.text()});
    carry({"314"});
    EXPECT_THAT(linesOf(closingDocument), IsEmpty());
    EXPECT_TRUE(nextHeader(order));
}

// The lines carried one for one, a document's line by line with the right of its unit and an invoice's
// payments, get identifiers of the next firm's own series, which never repeat. The closed year numbered its
// lines in that same series, so its identifiers stand on the next year's own lines too: here the new year
// posts until one of its lines holds the identifier of the closed year's payment. That line stays as it was
// posted, and every identifier of the next journal stays single and keeps to its line through a second run.
TEST_F(LedgerAccountKinds, LinesCarriedOneForOneGetIdentifiersOfTheNextFirmThatNeverRepeat) {
    const DocumentNumber order = books->write("OV", {{"A1", 1, 100}});
    const DocumentNumber sold = books->write("FV", {{"A1", 4, 200}});
    books->pay(sold, {.amount = 400});
    makeNextFirm();
    post({"314", true, 968, "ID0120260087", order.text()});
    post({"314", false, 400, "ID0120260088", order.text()});
    firm.set("UZAVDET", true, {.module = "OV", .unit = "01"});
    carryUsers();
    QString oldPayment;
    for (const Record& line : openLedger().open(uckohb::table).all()) {
        if (line[uckohb::ucetno].trimmed() == "311" && line[uckohb::saldo] == sold && !line[uckohb::ucstr])
            oldPayment = line[uckohb::ident];
    }
    ASSERT_FALSE(oldPayment.isEmpty());

    const DocumentNumber newYear("ID0120270001");
    const auto holdsOldPayment = [&] { return nextLedger().open(uckohb::table, "ident").seek(oldPayment); };
    for (int lines = 0; !holdsOldPayment(); ++lines) {
        ASSERT_LT(lines, 100) << "the next firm numbers its lines in a series of its own";
        Cursor nextJournal = nextLedger().open(uckohb::table);
        Record line = nextJournal.newRecord().set({{uckohb::doklad, newYear},
                                                   {uckohb::pricina, "B"},
                                                   {uckohb::ucetno, "221"},
                                                   {uckohb::ucstr, true},
                                                   {uckohb::datum, Date(2027, 1, 4)},
                                                   {uckohb::castka, 10},
                                                   {uckohb::dcastka, 10}});
        MainIns(nextJournal, line, WriteContext(nextLedger()));
    }

    std::map<QString, QString> carried; // identifier by what the line carries
    for (int run = 0; run < 2; ++run) {
        carry({"314", "311"});
        QStringList advances;
        for (const Record& line : liveLinesOf(closingDocument)) {
            if (line[uckohb::ucetno].trimmed() == "314")
                advances << QString("%1 %2").arg(line[uckohb::ucstr] ? "Dr" : "Cr",
                                                 line[uckohb::castka].toString(2));
        }
        EXPECT_THAT(advances, UnorderedElementsAre("Dr 968.00", "Cr 400.00")) << "run " << run + 1;
        const Record payment = lineOn(closingDocument, "311");
        EXPECT_EQ(payment[uckohb::castka], 400_d);
        EXPECT_NE(payment[uckohb::ident], oldPayment);

        QStringList idents;
        for (const Record& line : nextLedger().open(uckohb::table).all()) {
            idents << line[uckohb::ident];
            if (line[uckohb::doklad] == closingDocument && line[uckohb::ucetno].trimmed() != "701") {
                const QString what = line[uckohb::ucetno].trimmed() + " " + line[uckohb::castka].toString(2);
                if (run == 0)
                    carried[what] = line[uckohb::ident];
                else
                    EXPECT_EQ(line[uckohb::ident], carried[what]) << what << " rewritten, not numbered anew";
            }
        }
        EXPECT_EQ(QSet<QString>(idents.begin(), idents.end()).size(), idents.size()) << idents.join(" ");
        Cursor byIdent = nextLedger().open(uckohb::table, "ident");
        ASSERT_TRUE(byIdent.seek(oldPayment));
        EXPECT_EQ(byIdent[uckohb::doklad], newYear);
        EXPECT_EQ(byIdent[uckohb::ucetno], "221");
        EXPECT_EQ(byIdent[uckohb::castka], 10_d);
    }
    EXPECT_EQ(carried.size(), 3u);
}

// An invoice whose payments settle it in the home currency is settled, whatever its currency column says: not
// made in the next year. A document of a unit with payments that is paid in full gets no line and no copy.
TEST_F(LedgerAccountKinds, ADocumentSettledInTheHomeCurrencyIsNotCarried) {
    const DocumentNumber sold = books->write("FV", {{"A1", 4, 200}});
    const DocumentNumber order = books->write("OV", {{"A1", 1, 100}});
    makeNextFirm();
    post({"311", false, 968, "ID0120260094", sold.text(), "B", {}, {}, 900});
    post({"314", true, 500, "ID0120260095", order.text()});
    post({"314", false, 500, "ID0120260096", order.text()});

    carry({"311", "314"});
    EXPECT_FALSE(nextHeader(sold));
    EXPECT_FALSE(nextHeader(order));
    EXPECT_FALSE(linesOf(closingDocument).join("|").contains(sold.text()));
    EXPECT_FALSE(linesOf(closingDocument).join("|").contains(order.text()));
}

// A next firm without the accounting unit gets the closing document of the run and nothing else.
TEST_F(LedgerAccountKinds, ANextFirmWithoutTheAccountingUnitGetsOnlyTheClosingDocument) {
    makeNextFirm();
    addAccount("261900", "A");
    post({"261900", true, 250});
    Cursor units = next().open(syjedn::table.inSet("00"));
    ASSERT_TRUE(units.locate(
        [](const Record& unit) { return unit[syjedn::modul] == "UC" && unit[syjedn::jednno] == "01"; }));
    units.remove();

    carry({"261900"});
    const std::optional<Record> header = nextHeader(closingDocument);
    ASSERT_TRUE(header);
    EXPECT_EQ((*header)[sypohb::prkod], "UZAV");
    EXPECT_EQ((*header)[sypohb::phdat], closingDay);
    EXPECT_EQ((*header)[sypohb::castka], 0_d);
    Cursor journal = next().open("UCKOHB01");
    for (const Record& line : journal.all())
        EXPECT_NE(line[uckohb::ucetno].trimmed(), "261900");
}

// A foreign-currency document whose home-currency rest is 0 but whose rest in its currency is 4 stays open.
TEST_F(LedgerAccountKinds, ADocumentOpenOnlyInItsCurrencyIsCarried) {
    const DocumentNumber order = books->write("OV", {{"A1", 1, 100}});
    Cursor oldHeaders = Unit::of(open(), order)->open(sypohb::table, "doklad");
    ASSERT_TRUE(oldHeaders.seek(order));
    oldHeaders.update({{sypohb::ucstr, true}}, asCarriedOver());
    makeNextFirm();
    post({"314", true, 500, "ID0120260090", order.text(), "B", {}, {}, 20});
    post({"314", false, 500, "ID0120260091", order.text(), "B", {}, {}, 16});

    carry({"314"});
    const Record rest = lineOn(closingDocument, "314");
    EXPECT_EQ(rest[uckohb::saldo], order);
    EXPECT_EQ(rest[uckohb::castka], 0_d);
    EXPECT_EQ(rest[uckohb::scastka], -4_d);
    EXPECT_FALSE(rest[uckohb::ucstr]);
    EXPECT_TRUE(nextHeader(order));
}

// A unit without payments whose account is a liability credited 300: its closing document of serial
// 00000000 stands on the credit side with 300, in its header and its one line, balanced by a debit of 300.
// An asset's 700 (28 in the currency column) stands on the debit side. A balance brought to 0 cancels the
// line and leaves the header with nothing.
TEST_F(LedgerAccountKinds, AUnitWithoutPaymentsOpensWithItsOwnClosingDocument) {
    makeNextFirm();
    changeAccount("211", {{uctype::ucettyp, "P"}});
    const QString credit = post({"211", false, 300});
    carry({"211"});

    const DocumentNumber cash("PO0100000000");
    EXPECT_THAT(linesOf(cash), UnorderedElementsAre("Cr 211 U 300.00", "Dr 701 U 300.00"));
    const std::optional<Record> header = nextHeader(cash);
    ASSERT_TRUE(header);
    EXPECT_FALSE((*header)[sypohb::ucstr]);
    EXPECT_EQ((*header)[sypohb::castka], 300_d);
    EXPECT_EQ((*header)[sypohb::jcastka], 300_d);
    EXPECT_EQ((*header)[sypohb::prkod], "UZAV");
    EXPECT_EQ((*header)[sypohb::ucetno], "211");
    EXPECT_EQ((*header)[sypohb::phdat], closingDay);

    changeAccount("211", {{uctype::ucettyp, "A"}});
    cancelOld(credit);
    post({"211", true, 700, "ID0120260092", {}, "B", {}, {}, 28});
    carry({"211"});
    EXPECT_THAT(linesOf(cash), UnorderedElementsAre("Dr 211 U 700.00", "Cr 701 U 700.00"));
    EXPECT_EQ(lineOn(cash, "211")[uckohb::dcastka], 28_d);
    EXPECT_TRUE(nextHeader(cash).value()[sypohb::ucstr]);
    EXPECT_EQ(nextHeader(cash).value()[sypohb::castka], 700_d);
    EXPECT_EQ(nextHeader(cash).value()[sypohb::devcastka], 28_d);

    post({"211", false, 700, "ID0120260093", {}, "B", {}, {}, 28});
    carry({"211"});
    EXPECT_THAT(linesOf(cash), IsEmpty());
    ASSERT_TRUE(nextHeader(cash));
    EXPECT_EQ(nextHeader(cash).value()[sypohb::castka], 0_d);
    EXPECT_EQ(nextHeader(cash).value()[sypohb::devcastka], 0_d);
}

/// The live items of a document in the next firm, in key order.
std::vector<Record> liveItemsOf(Database& next, const DocumentNumber& document) {
    std::vector<Record> items;
    for (const Record& item :
         Unit::of(next, document)->open(skuchb::table, "cislouc").startingWith(document)) {
        if (!item[skuchb::zruseno])
            items.push_back(item);
    }
    return items;
}

/// An item typed into a document in the new year, behind the carried one.
void addItemByHand(Database& next, const Record& carried) {
    Cursor items =
        Unit::of(next, DocumentNumber(carried[skuchb::cislouc].left(12)))->open(skuchb::table, "cislouc");
    Record byHand = carried;
    const QString key = carried[skuchb::cislouc];
    byHand.set({{skuchb::cislouc, key.left(key.size() - 1) + "9"},
                {skuchb::popis, "Oprava pokladny"},
                {skuchb::kod, "OPRAVA"},
                {skuchb::cena, 50},
                {skuchb::dcena, 50},
                {skuchb::djcena, 50}});
    items.insert(byHand, asCarriedOver());
}

// A unit of vouchers without payments (the direct sale desk) with a debit balance of 700: its closing
// document holds one item "Přenos počátečního stav" of 700 on the credit side against the closing account,
// and its header 700. An item added there by hand in the new year is left as it is when the balance grows to
// 900.
TEST_F(LedgerAccountKinds, AVoucherUnitWithoutPaymentsOpensWithOneItemOfItsBalance) {
    makeNextFirm();
    post({"211100", true, 700});
    carry({"211100"});

    const DocumentNumber desk("PP0100000000");
    std::vector<Record> items = liveItemsOf(next(), desk);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0][skuchb::popis], "Přenos počátečního stav");
    EXPECT_EQ(items[0][skuchb::kod], "UZAV");
    EXPECT_EQ(items[0][skuchb::typ], "NE");
    EXPECT_EQ(items[0][skuchb::mnoz], 1_d);
    EXPECT_EQ(items[0][skuchb::cena], 700_d);
    EXPECT_EQ(items[0][skuchb::prkod], "UZAV");
    EXPECT_FALSE(items[0][skuchb::ucstr]);
    EXPECT_FALSE(items[0][skuchb::skstr]);
    EXPECT_EQ(items[0][skuchb::ucettrz], "701");
    EXPECT_EQ(nextHeader(desk).value()[sypohb::castka], 700_d);
    EXPECT_EQ(nextHeader(desk).value()[sypohb::phdat], closingDay);

    addItemByHand(next(), items[0]);
    post({"211100", true, 200});
    carry({"211100"});
    items = liveItemsOf(next(), desk);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0][skuchb::popis], "Přenos počátečního stav");
    EXPECT_EQ(items[0][skuchb::cena], 900_d);
    EXPECT_EQ(items[1][skuchb::popis], "Oprava pokladny");
    EXPECT_EQ(items[1][skuchb::cena], 50_d);
    EXPECT_EQ(nextHeader(desk).value()[sypohb::castka], 950_d);
}

// The desk's balance brought to 0 cancels the item that the carry-over wrote into its closing document. The
// item added there by hand in the new year is the user's, not the carry-over's, and stays: the header shows
// its 50.
TEST_F(LedgerAccountKinds, AVoucherUnitsBalanceOfNothingCancelsOnlyTheItemItCarried) {
    makeNextFirm();
    post({"211100", true, 700});
    carry({"211100"});
    const DocumentNumber desk("PP0100000000");
    ASSERT_EQ(liveItemsOf(next(), desk).size(), 1u);
    addItemByHand(next(), liveItemsOf(next(), desk)[0]);

    post({"211100", false, 700});
    carry({"211100"});
    const std::vector<Record> items = liveItemsOf(next(), desk);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0][skuchb::popis], "Oprava pokladny");
    EXPECT_EQ(items[0][skuchb::cena], 50_d);
    ASSERT_TRUE(nextHeader(desk));
    EXPECT_EQ(nextHeader(desk).value()[sypohb::castka], 50_d);
}

// A firm of single-entry books carries an open invoice's item without a counter account, and cancels an item
// of the invoice whose code begins with UHRA, typed in the new year.
TEST_F(LedgerAccountKinds, ASingleEntryFirmsInvoiceItemHasNoCounterAccountAndLosesItsPaymentItem) {
    Cursor firms = openTable(symain::table, "fino");
    ASSERT_TRUE(firms.seek(fino));
    firms.update({{symain::ackod, ":JU"}});
    const DocumentNumber sold = books->write("FV", {{"A1", 4, 200}});
    books->pay(sold, {.amount = 400});
    makeNextFirm();
    carry({"311"});
    std::vector<Record> items = liveItemsOf(next(), sold);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0][skuchb::popis], "Přenos úhrady dokladu");
    EXPECT_EQ(items[0][skuchb::ucettrz], "");
    EXPECT_EQ(items[0][skuchb::cena], 968_d);

    Cursor nextItems = Unit::of(next(), sold)->open(skuchb::table, "cislouc");
    Record payment = items[0];
    const QString key = items[0][skuchb::cislouc];
    payment.set({{skuchb::cislouc, key.left(key.size() - 1) + "9"},
                 {skuchb::popis, "Úhrada zálohy"},
                 {skuchb::kod, "UHRADA"},
                 {skuchb::cena, 100},
                 {skuchb::dcena, 100},
                 {skuchb::djcena, 100}});
    nextItems.insert(payment, asCarriedOver());
    ASSERT_EQ(liveItemsOf(next(), sold).size(), 2u);

    carry({"311"});
    items = liveItemsOf(next(), sold);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0][skuchb::popis], "Přenos úhrady dokladu");
    EXPECT_EQ(nextHeader(sold).value()[sypohb::castka], 968_d);
}

// A closing document that holds two closing lines (a run broken off, say) keeps one of the right amount.
TEST_F(LedgerAccountKinds, ADocumentWithTwoClosingLinesKeepsOne) {
    makeNextFirm();
    addAccount("261900", "A");
    post({"261900", true, 700});
    carry({"261900"});
    Cursor nextJournal = nextLedger().open(uckohb::table);
    Record second = nextJournal.newRecord().set({{uckohb::doklad, closingDocument},
                                                 {uckohb::pricina, "U"},
                                                 {uckohb::ucetno, "701"},
                                                 {uckohb::ucstr, false},
                                                 {uckohb::datum, closingDay},
                                                 {uckohb::castka, 100},
                                                 {uckohb::dcastka, 100}});
    MainIns(nextJournal, second, WriteContext(nextLedger()));
    ASSERT_THAT(linesOf(closingDocument),
                UnorderedElementsAre("Dr 261900 U 700.00", "Cr 701 U 700.00", "Cr 701 U 100.00"));

    post({"261900", true, 50});
    carry({"261900"});
    EXPECT_THAT(linesOf(closingDocument), UnorderedElementsAre("Dr 261900 U 750.00", "Cr 701 U 750.00"));
}

// Accounts that the next chart lacks are copied into it when ticked: a cost account with lines, the closing
// account and an account bound to production carry nothing, an asset account carries its balance.
TEST_F(LedgerAccountKinds, TickedAccountsMissingInTheNextChartAreCopiedThere) {
    makeNextFirm();
    addAccount("549900", "N");
    addAccount("261900", "A");
    addAccount("121900", "A", {{uctype::modul, "VY"}, {uctype::jednno, "01"}});
    post({"549900", true, 400});
    post({"261900", true, 250});
    post({"121900", true, 300});

    carry({"549900", "261900", "701", "121900"});
    EXPECT_THAT(everyLineOn("121900"), IsEmpty()) << "production is carried by its own step";

    Cursor nextChart = nextLedger().open(uctype::table, "ucetno");
    ASSERT_TRUE(nextChart.seek("549900"));
    EXPECT_EQ(nextChart.record()[uctype::ucettyp], "N");
    EXPECT_EQ(nextChart.record()[uctype::popis], "Účet 549900");
    EXPECT_TRUE(nextChart.seek("261900"));
    EXPECT_THAT(everyLineOn("549900"), IsEmpty());
    EXPECT_THAT(linesOf(closingDocument), UnorderedElementsAre("Dr 261900 U 250.00", "Cr 701 U 250.00"));
}

// Without the next firm's row the run tells so and leaves the caller in the open firm as it was; nothing of
// the closing document is made.
TEST_F(LedgerAccountKinds, WithoutTheNextFirmTheRunTellsSoAndChangesNothing) {
    makeNextFirm();
    Cursor firms = openTable(symain::table, "fino");
    ASSERT_TRUE(firms.seek(fino));
    const int nextFino = firms.record()[symain::nextfino];
    firms.update({{symain::nextfino, nextFino + 50}});
    const QString folder = session().gpathf;
    const QString code = session().gfikod;
    const Date day = session().gdatum;
    addAccount("261900", "A");
    post({"261900", true, 250});
    if (!open().tables().contains("SYUZAV00"))
        open().create(
            {.name = "SYUZAV00",
             .fields = {FieldDefinition::parse("UZAKCE", "C 14"), FieldDefinition::parse("UZSTAV", "C 4"),
                        FieldDefinition::parse("POPIS", "C 64")}});
    Cursor& checklist = workAreas::add("uzali", open().open("SYUZAV00"));
    checklist.insert(
        checklist.newRecord().setValue("UZAKCE", Value("UC01261900")).setValue("UZSTAV", Value("ANO")));

    script.expect("Nebyla nalezena nová firma");
    registry().call("PRENESUC", {Value("uzali"), Value("01"), Value("701")});
    workAreas::close("uzali");
    script.verify();

    EXPECT_EQ(session().gpathf, folder);
    EXPECT_EQ(session().gfikod, code);
    EXPECT_EQ(session().gdatum, day);
    EXPECT_FALSE(nextHeader(closingDocument));
    EXPECT_THAT(everyLineOn("261900"), IsEmpty());
}

} // namespace
} // namespace tavelorn
