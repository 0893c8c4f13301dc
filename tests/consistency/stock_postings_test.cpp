// The stock lines of the ledger against what the FIFO rows of each document call for.
#include "consistency/planted_rows.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skzbhb.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"

namespace tavelorn {
namespace {

using enum ConsistencyTest;
using testing::ElementsAre;
using testing::IsEmpty;

/// 10 pieces of A1 bought at 100 on 2 March: the receipt note debits 1000 to the stock account 132.
class StockPostings : public PlantedRows {
protected:
    StockPostings() {
        purchase = books.write("FP", {{"A1", 10, 100}});
        receipt = books.lastSave().deliveryNotes.at(0);
    }
    /// The receipt's movement and FIFO rows filed under the purchase invoice's number; the new key.
    QString fileUnderThePurchase() const {
        const QString key = row(skzbhb::table, "cislozb", {receipt})[skzbhb::cislozb];
        const QString stray = purchase.text() + key.mid(DocumentNumber::width);
        for (const auto field : {skrohb::cislozb, skrohb::odkazzb}) {
            for (const Record& fifo : books.unit("SK").open(skrohb::table).all()) {
                if (fifo[field] != key)
                    continue;
                Cursor at = books.unit("SK").open(skrohb::table, "cislozb");
                for (bool more = at.seekKey({fifo[skrohb::cislozb]}); more; more = at.next()) {
                    if (at[skrohb::cisloro] == fifo[skrohb::cisloro]) {
                        plant(at.clone(), {{field, stray}});
                        break;
                    }
                }
            }
        }
        plant(row(skzbhb::table, "cislozb", {key}), {{skzbhb::cislozb, stray}});
        return stray;
    }
    QString movementKey() const {
        for (const Record& movement : books.unit("SK").open(skzbhb::table).all())
            return movement[skzbhb::cislozb];
        return {};
    }
    Cursor stockLine(const DocumentNumber& document) const {
        return row(uckohb::table, "doklad", {document, "C", "132"});
    }
    /// The lines after the header.
    static QStringList body(const TestResult& result) {
        const QStringList all = result.report.split("\r\n");
        return all.mid(all.indexOf(QString(47, '-')) + 1);
    }
    static QString difference(const DocumentNumber& document, const QString& account, const QString& day,
                              const QString& postedDebit, const QString& debit, const QString& postedCredit,
                              const QString& credit) {
        return document.text() + " | " + account.leftJustified(10) + QString(12, ' ') + day + " | " +
               n12(postedDebit) + "!=" + n12(debit) + " | " + n12(postedCredit) + "!=" + n12(credit);
    }
    /// The live stock lines of a document on account 132: date, side and amount.
    QStringList stockLines(const DocumentNumber& document) const {
        QStringList lines;
        for (const Record& line : books.unit("SK").open(uckohb::table).all()) {
            if (line[uckohb::doklad] == document && line[uckohb::ucetno] == "132" && !line[uckohb::zruseno])
                lines << line[uckohb::pricina] + ' ' + line[uckohb::datum].toKey() + ' ' +
                             (line[uckohb::ucstr] ? "T " : "F ") + line[uckohb::castka].toString();
        }
        return lines;
    }
    DocumentNumber purchase, receipt;
};

TEST_F(StockPostings, AHundredthTooLittleIsReportedAndWithRepairTheLineIsRewritten) {
    plant(stockLine(receipt), {{uckohb::castka, 999.99_d}, {uckohb::dcastka, 999.99_d}});
    const QString line = difference(receipt, "132", "20260302", "999,99", "1000,00", "0,00", "0,00");

    EXPECT_THAT(body(run(TESTSKUC)), ElementsAre(line));
    EXPECT_EQ(stockLine(receipt).record()[uckohb::castka], 999.99_d);

    EXPECT_THAT(body(run(TESTSKUC, {.repair = true})), ElementsAre(line + "@@"));
    const Record mended = stockLine(receipt).record();
    EXPECT_EQ(mended[uckohb::castka], 1000_d);
    EXPECT_EQ(mended[uckohb::dcastka], 1000_d);
    EXPECT_EQ(mended[uckohb::opravil], "TESTSKUC");
    EXPECT_THAT(run(TESTSKUC).findings, IsEmpty());
}

TEST_F(StockPostings, AStockLineDatedBeforeTheSupplyIsCancelledAndOneIsAddedOnTheSupplyDate) {
    // Reported first as a wrong date, then as two groups: 1 March posted and not computed, 2 March computed
    // and not posted. The repair moves the line, cancels it with the first group (dates do not bind cause C)
    // and adds the computed 1000 on 2 March with the second.
    plant(stockLine(receipt), {{uckohb::datum, Date(2026, 3, 1)}});
    const QStringList lines{receipt.text() + " Chybné datum zaúčtování",
                            difference(receipt, "132", "20260301", "1000,00", "0,00", "0,00", "0,00"),
                            difference(receipt, "132", "20260302", "0,00", "1000,00", "0,00", "0,00")};

    EXPECT_EQ(body(run(TESTSKUC)), lines);
    EXPECT_THAT(stockLines(receipt), ElementsAre("C 20260301 T 1000"));

    EXPECT_EQ(body(run(TESTSKUC, {.repair = true})),
              QStringList({lines[0] + "@@", lines[1] + "@@", lines[2] + "@@"}));
    EXPECT_THAT(stockLines(receipt), ElementsAre("C 20260302 T 1000"));
    Cursor added = stockLine(receipt);
    EXPECT_EQ(added.record()[uckohb::zadaval], "TESTSKUC");
    EXPECT_THAT(run(TESTSKUC).findings, IsEmpty());
}

// By hand: beside the receipt's line of cause C, a line of cause K of 30 on 132 on the same day. Both are
// summed, 1030 posted against the 1000 that the FIFO rows call for, and told; the repair sets the side on the
// lines of the receipt's own cause, whose 1000 it already is, and leaves the K line, so every run tells the
// difference again.
TEST_F(StockPostings, ALineOfTheOtherStockCauseIsSummedButNeverRewritten) {
    endsBalanced = false;
    Cursor model = stockLine(receipt);
    model.insert(
        Record(model.record())
            .set(Changes{
                {uckohb::pricina, "K"}, {uckohb::ident, "K1"}, {uckohb::castka, 30}, {uckohb::dcastka, 30}}),
        damage);
    const QString line = difference(receipt, "132", "20260302", "1030,00", "1000,00", "0,00", "0,00");

    EXPECT_THAT(body(run(TESTSKUC)), ElementsAre(line));
    EXPECT_THAT(body(run(TESTSKUC, {.repair = true})), ElementsAre(line + "@@"));
    EXPECT_THAT(stockLines(receipt), testing::UnorderedElementsAre("C 20260302 T 1000", "K 20260302 T 30"));
    EXPECT_THAT(body(run(TESTSKUC)), ElementsAre(line));
}

// By hand: the receipt's FIFO row lost its stock account. Without the repair it stays so: the row is told as
// lacking 132 (its item's group names it), and its 1000 is summed under a blank account, so 132 is posted
// 1000 against nothing computed and the blank account computed 1000 against nothing posted; nothing is
// written.
TEST_F(StockPostings, AFifoRowWithoutItsStockAccountIsSummedUnderABlankOneWhenOnlyReported) {
    endsBalanced = false;
    const QString key = row(skrohb::table, "cislozb", {receipt})[skrohb::cislozb];
    plant(row(skrohb::table, "cislozb", {receipt}), {{skrohb::ucetskl, ""}});

    const QStringList lines = body(run(TESTSKUC));
    EXPECT_THAT(lines, testing::Contains(key + " nenaplněno číslo skladového účtu 132"));
    EXPECT_THAT(lines,
                testing::Contains(difference(receipt, "132", "20260302", "1000,00", "0,00", "0,00", "0,00")));
    EXPECT_THAT(lines,
                testing::Contains(difference(receipt, "", "20260302", "0,00", "1000,00", "0,00", "0,00")));
    EXPECT_EQ(row(skrohb::table, "cislozb", {receipt}).record()[skrohb::ucetskl].trimmed(), "");
    EXPECT_THAT(stockLines(receipt), ElementsAre("C 20260302 T 1000"));
}

TEST_F(StockPostings, StockLinesOfADocumentWithoutFifoRowsAreCancelled) {
    books.addWork("W");
    const DocumentNumber service = books.write("FV", {{"W", 1, 10}});
    Cursor model = stockLine(receipt);
    model.insert(Record(model.record())
                     .set(Changes{{uckohb::doklad, service},
                                  {uckohb::ident, "X1"},
                                  {uckohb::castka, 50},
                                  {uckohb::dcastka, 50},
                                  {uckohb::saldo, DocumentNumber()}}),
                 damage);
    const QString line = difference(service, "132", "20260302", "50,00", "0,00", "0,00", "0,00");

    EXPECT_THAT(body(run(TESTSKUC)), ElementsAre(line));
    EXPECT_THAT(body(run(TESTSKUC, {.repair = true})), ElementsAre(line + "@@"));
    EXPECT_THAT(stockLines(service), IsEmpty());
    // Cancelled: under the number in lower case, with the cancelling test's name.
    Cursor cancelled = books.unit("SK").open(uckohb::table, "doklad");
    ASSERT_TRUE(cancelled.seekKey({service.text().toLower()}));
    EXPECT_TRUE(cancelled[uckohb::zruseno]);
    EXPECT_EQ(cancelled[uckohb::opravil], "TESTKOHB");
    EXPECT_THAT(run(TESTSKUC).findings, IsEmpty());
}

TEST_F(StockPostings, AProductionOrderIsComparedAtItsRowsDatesAndRepairedOnItsOwnCause) {
    // A production order written on 2 March whose material is issued and product received on 6 March: its
    // stock lines are of cause K at the rows' date. One moved to 2 March is no wrong date for cause K; it is
    // told at both dates, cancelled at 2 March and added again of cause K at 6 March.
    books.addItem("M", {{skcisl::kodz, "MATER"}});
    books.addItem("P", {{skcisl::kodz, "VYROBK"}});
    books.write("FP", {{"M", 10, 6}});
    const DocumentNumber production = books.write(
        "VY", {{.kod = "P", .mnoz = 1, .receipt = true, .fields = {{skpzhb::hlav, true}}}, {"M", 10}});
    books.on(Date(2026, 3, 6)).permit(production, {{1, 10}});
    books.permit(production, {{0, 1}});
    ASSERT_THAT(run(TESTSKUC).findings, IsEmpty());

    Cursor moved = row(uckohb::table, "doklad", {production, "K"});
    const Record before = moved.record();
    ASSERT_EQ(before[uckohb::datum], Date(2026, 3, 6));
    plant(moved.clone(), {{uckohb::datum, Date(2026, 3, 2)}});
    // The issue of the material credits 10 * 6 = 60 to the order's account, and the receipt of the product
    // debits the same 60 to it, on the same day and open item.
    ASSERT_FALSE(before[uckohb::ucstr]);
    ASSERT_EQ(before[uckohb::castka], 60_d);
    const QString account = before[uckohb::ucetno];
    const QString key =
        production.text() + " | " +
        (account.leftJustified(10) + before[uckohb::saldo].text().leftJustified(12)).simplified();
    const QString early = key + "20260302 | 0,00!= 0,00 | 60,00!= 0,00",
                  due = key + "20260306 | 60,00!= 60,00 | 0,00!= 60,00";
    const auto lines = [&](const QStringList& all) {
        QStringList ours;
        for (const QString& line : all)
            ours << line.simplified();
        return ours;
    };
    const QStringList told = lines(body(run(TESTSKUC)));
    EXPECT_THAT(told, ElementsAre(early, due));

    EXPECT_THAT(lines(body(run(TESTSKUC, {.repair = true}))), ElementsAre(early + "@@", due + "@@"));
    QStringList credits;
    for (const Record& line : books.unit("SK").open(uckohb::table).all()) {
        if (line[uckohb::doklad] == production && line[uckohb::ucetno] == account && !line[uckohb::ucstr] &&
            !line[uckohb::zruseno])
            credits << line[uckohb::pricina] + ' ' + line[uckohb::datum].toKey() + ' ' +
                           line[uckohb::castka].toString() + ' ' + line[uckohb::zadaval];
    }
    EXPECT_THAT(credits, ElementsAre("K 20260306 60 TESTSKUC"));
    EXPECT_THAT(run(TESTSKUC).findings, IsEmpty());
}

struct Stray {
    const char* name;
    /// The receipt note, no longer made from the purchase: days from the movement to its supply and its
    /// issue.
    int supplied, issued;
    bool otherPartner, taken;
};

class StrayMovement : public StockPostings, public testing::WithParamInterface<Stray> {};

// A movement row filed under a document that has no delivery note of its own goes to a note without rows of
// its partner supplied within 14 days either side of the movement, or else to one issued on its day.
TEST_P(StrayMovement, GoesToANoteWithoutRowsOfItsPartnerAndTime) {
    const Stray& stray = GetParam();
    const Date moved = row(skzbhb::table, "cislozb", {receipt})[skzbhb::datusk];
    const QString partner = row(skzbhb::table, "cislozb", {receipt})[skzbhb::prkod];
    const QString home = row(skzbhb::table, "cislozb", {receipt})[skzbhb::cislozb];
    plant(row(sypohb::table, "doklad", {receipt}), {{sypohb::odoklad, DocumentNumber()},
                                                    {sypohb::phdat, moved + stray.supplied},
                                                    {sypohb::vystdat, moved + stray.issued},
                                                    {sypohb::prkod, stray.otherPartner ? "JINY" : partner}});
    const QString key = fileUnderThePurchase();

    EXPECT_EQ(body(run(TESTSKUC)).value(0), key + " chybný doklad DL");
    EXPECT_EQ(movementKey(), key);

    // The planted dates of the note are then the date of its stock lines too.
    endsBalanced = false;
    // Step 1 marks nothing, also what it moves.
    EXPECT_EQ(body(run(TESTSKUC, {.repair = true})).value(0), key + " chybný doklad DL");
    if (!stray.taken) {
        EXPECT_EQ(movementKey(), key);
        return;
    }
    EXPECT_EQ(movementKey(), home);
    EXPECT_EQ(row(skrohb::table, "cislozb", {home})[skrohb::cislozb], home);
    const Record note = row(sypohb::table, "doklad", {receipt}).record();
    EXPECT_EQ(note[sypohb::odoklad], purchase);
    EXPECT_EQ(note[sypohb::prkod], partner);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(, StrayMovement, testing::Values(
    Stray{"SuppliedFourteenDaysLater", 14, 20, false, true},
    Stray{"SuppliedFourteenDaysBefore", -14, 20, false, true},
    Stray{"SuppliedFifteenDaysLater", 15, 20, false, false},
    Stray{"OfAnotherPartnerIssuedThatDay", 30, 0, true, true},
    Stray{"OfAnotherPartnerIssuedTheNextDay", 0, 1, true, false}),
    [](const auto& instance) { return instance.param.name; });
// clang-format on

TEST_F(StockPostings, RowsOfDeliveryModulesAndCancelledRowsAreNeverTold) {
    // A row of the receipt notes' module under a number that has no header, and a cancelled one of the
    // invoices
    Cursor movement = row(skzbhb::table, "cislozb", {receipt});
    const QString key = movement[skzbhb::cislozb];
    movement.insert(Record(movement.record()).set(skzbhb::cislozb, key.left(4) + "20269999" + key.mid(12)),
                    damage);
    movement.insert(Record(movement.record())
                        .set(Changes{{skzbhb::cislozb, (purchase.text() + key.mid(12)).toLower()},
                                     {skzbhb::zruseno, true}}),
                    damage);
    endsBalanced = false;
    EXPECT_THAT(body(run(TESTSKUC)), IsEmpty());
}

} // namespace
} // namespace tavelorn
