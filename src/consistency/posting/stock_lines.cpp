/*
 * Checks that the stock lines of a document match what its FIFO rows call for, and repairs the
 * difference. StockPosting sums the stored lines into groups, then walks the FIFO rows, mending
 * each one before its amounts join the same groups as expected. The groups are compared after the
 * last row, since a later row may still add to an earlier group. A FIFO row can belong to two
 * documents, so mending it for one also settles the other.
 */
#include "consistency/posting/line_groups.h"
#include "consistency/posting/posting.h"
#include "consistency/stock/stock.h"
#include "handles/skcisl.h"
#include "handles/skrohb.h"
#include "handles/skuchb.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "handles/uckodz.h"
#include "handles/uckohb.h"
#include "handles/ucprkd.h"
#include "platform/formula/mask.h"

namespace tavelorn::consistency {
namespace {

bool isNote(const Unit& unit) {
    return unit.moduleRow()[symods::skltyp] == "ZBHB";
}

/// The lines C and K of one document. A delivery note posts the stock value of its FIFO rows between the
/// stock and its counter account, any other document their invoiced value between that and its items'
/// accounts.
class StockPosting {
public:
    // The member key_ has to be declared before rows_, because the cursor is opened on the index
    // that key_ names.
    StockPosting(Inspection& run, const Unit& unit, const Record& header)
        : run_(run), unit_(unit), ledger_(run, unit, header, "TESTSKUC"),
          key_(isNote(unit) ? skrohb::cislozb : skrohb::cislouc),
          value_(isNote(unit) ? skrohb::skcena : skrohb::uccena),
          rows_(unit.open(skrohb::table, key_.name())) {}

    void check() {
        for (const Record& line : ledger_.lines("CK"))
            addPosted(line);
        for (const Record& row : rows_.startingWith(ledger_.document())) {
            if (kind_.isEmpty())
                kind_ = inProduction(row) ? "K" : "C";
            checkAccounts();
            checkSign();
            // The two checks may have rewritten the row, so it is taken from the cursor again; the
            // loop's own record could still lack an account just filled in.
            addExpected(rows_.record());
        }
        for (const auto& [key, group] : groups_) {
            if (group.amountsDiffer())
                reportDifference(key, group);
        }
    }

private:
    LineGroup& groupOf(const Record& line, const DocumentNumber& openItem) {
        // Side and cause are left out of the key, so debit and credit, and C and K, meet in one
        // group. Account and open item must stay in front and in full width, because
        // reportDifference() matches lines G by that beginning; unpadded, account 311 would also
        // match 3110.
        return groups_.of(line.padded(uckohb::ucetno) + openItem.padded() + line[uckohb::datum].toKey(),
                          line);
    }

    void addPosted(const Record& line) {
        // An open item of module RP counts as none, so the line meets expected lines that have no
        // open item.
        const DocumentNumber openItem =
            line[uckohb::saldo].module() == "RP" ? DocumentNumber() : line[uckohb::saldo];
        groupOf(line, openItem).addPosted(line, {line[uckohb::castka], line[uckohb::dcastka], 0}, openItem);

        const Date date = ledger_.header()[sypohb::phdat];
        // Lines K are exempt, as each of them bears the date of its FIFO row, set in expect(), and
        // not the header's.
        if (line[uckohb::pricina] == "C" && line[uckohb::datum] != date) {
            run_.report(ledger_.document().padded() + " Chybné datum zaúčtování", "@@", [&] {
                ledger_.rewrite(line, {{uckohb::datum, date}});
            });
        }
    }

    void checkAccounts() {
        // A missing ucetskl matters on a delivery note alone, as other documents do not post to
        // it. Both kinds need protiucet.
        const bool lacksStockAccount = isNote(unit_) && rows_[skrohb::ucetskl].isEmpty();
        if (!lacksStockAccount && !rows_[skrohb::protiucet].isEmpty())
            return;
        Cursor card = unit_.open(skcisl::table, "kod");
        if (!card.seek(rows_[skrohb::kod]))
            return;
        Cursor group = unit_.open(uckodz::table, "kodz");
        group.seek(card[skcisl::kodz]);
        Cursor pair = unit_.open(ucprkd::table, "kod");
        pair.seek(ledger_.header()[sypohb::kodp], card[skcisl::kodz]);

        // An account given for kodp together with kodz goes before the one for kodz alone. There
        // is no such second choice for protiucet.
        if (lacksStockAccount) {
            fill(skrohb::ucetskl, "nenaplněno číslo skladového účtu",
                 pair[ucprkd::ucetskl].isEmpty() ? group[uckodz::ucetskl] : pair[ucprkd::ucetskl]);
        }
        fill(skrohb::protiucet, "nenaplněno číslo protiúčtu",
             pair[rows_[skrohb::skstr] ? ucprkd::ucetspo : ucprkd::ucetspr]);
    }

    // Fills an empty field and leaves a given account as it is. If no account is found, nothing is
    // told here; a row with a value then asks for a line on a blank account, which
    // reportDifference() declines to post.
    void fill(Field<QString> field, const QString& complaint, const QString& account) {
        if (rows_[field].isEmpty() && !account.isEmpty())
            run_.report(rows_.record().padded(key_) + ' ' + complaint + ' ' + account, "@@", [&] {
                repairRow({{field, account}});
            });
    }

    // The amount this document posts decides, but a repair makes all three prices positive. The
    // expected amounts are absolute values anyway, so the sign does not alter the comparison.
    void checkSign() {
        const Decimal value = rows_[value_];
        if (value >= 0)
            return;
        const QString mask = "999 999 999.99";
        const QString text = rows_.record().padded(skrohb::cislozb) + " Chybně naplněna částka " +
                             masked(value, mask) + " má být " + masked(value.abs(), mask);
        run_.report(text, "@@", [&] {
            repairRow({{skrohb::skcena, rows_[skrohb::skcena].abs()},
                       {skrohb::uccena, rows_[skrohb::uccena].abs()},
                       {skrohb::zbcena, rows_[skrohb::zbcena].abs()}});
        });
    }

    /// The row's other document may have had its turn already.
    void repairRow(const Changes& changes) {
        // Written first, so that the other document is settled from the mended row.
        rows_.update(changes, run_.service());
        settlePosting(run_, stockLines,
                      DocumentNumber(rows_[isNote(unit_) ? skrohb::cislouc : skrohb::cislozb]));
    }

    // For a receipt worth 100, a delivery note expects 100 debit on ucetskl and 100 credit on
    // protiucet; the other document expects 100 debit on protiucet and 100 credit on the item's
    // ucetuct. On protiucet both use the same open item on opposite sides, so equal values cancel
    // out. An issue swaps the sides.
    void addExpected(const Record& row) {
        const bool isReceipt = row[skrohb::skstr];
        const DocumentNumber source(row[skrohb::cislopz]);
        if (isNote(unit_)) {
            expect(row, row[skrohb::ucetskl], isReceipt, {});
            expect(row, row[skrohb::protiucet], !isReceipt, source);
            return;
        }
        expect(row, row[skrohb::protiucet], isReceipt, source);
        Cursor item = unit_.open(skuchb::table, "cislouc");
        if (item.seek(row[skrohb::cislouc]) && !item[skuchb::ucetuct].isEmpty())
            expect(row, item[skuchb::ucetuct], !isReceipt, {});
    }

    /// Whether the row comes from an item of a production order.
    bool inProduction(const Record& row) const {
        // A module that is not found counts as no production, which leads to cause C.
        Cursor modules = unit_.open(symods::table, "kod");
        return modules.seek(row[skrohb::cislopz].left(2)) && modules[symods::typm] == "V";
    }

    void expect(const Record& row, const QString& account, bool debit, const DocumentNumber& openItem) {
        // A document posts all its rows under one cause, as its first row calls for.
        const bool inProduction = kind_ == "K";
        Record line = ledger_.newLine(kind_, account, debit);
        line.set(uckohb::dmena, homeCurrency_);
        if (!openItem.isEmpty())
            line.set(uckohb::saldo, openItem).set(uckohb::smena, homeCurrency_);
        if (inProduction)
            line.set(uckohb::datum, row[skrohb::datum]);
        // The line is in home currency, so both amounts are the same. Rows of 100 and 50 with the
        // same account, side, open item and date add up to 150.
        groupOf(line, openItem).addExpected(line, {row[value_].abs(), row[value_].abs(), 0});
    }

    void reportDifference(const QString& key, const LineGroup& group) {
        run_.report(ledger_.document().padded() + " | " + key + " | " + group.comparison(&LineAmounts::home));
        const Record& first = group.firstLine();
        // The account is part of the key, so the first line speaks for the whole group. A blank
        // one stops the repair only if an amount is expected; stored lines with nothing expected
        // beside them can still be cancelled.
        const bool wouldPostNowhere =
            first[uckohb::ucetno].isEmpty() &&
            !(group.expected(true).home.isZero() && group.expected(false).home.isZero());
        if (!run_.repairing() || wouldPostNowhere)
            return;
        // Lines G on the group's account and open item are cancelled whatever their date, before
        // the group's own lines are repaired.
        for (const Record& line : ledger_.lines("G")) {
            if (key.startsWith(line.padded(uckohb::ucetno) + line.padded(uckohb::saldo)))
                ledger_.cancel(line);
        }
        // Lines of the other stock cause are summed but never touched: the accountant finds out where they
        // came from, and until then they are told on every run.
        group.repair(ledger_, LineGroup::Surplus::Cancel, kind_.isEmpty() ? "C" : kind_);
        run_.markCorrected("@@");
    }

    Inspection& run_;
    const Unit& unit_;
    DocumentLedger ledger_;
    Field<QString> key_;   // by which a FIFO row belongs to the document
    Field<Decimal> value_; // and what it posts there
    Cursor rows_;
    QString homeCurrency_ = unit_.homeCurrency();
    QString kind_; ///< the cause the document posts its stock under, after its first FIFO row
    LineGroups groups_;
};

bool movesStock(const Unit& unit) {
    return isNote(unit) || unit.moduleRow()[symods::skltyp] == "UCHB" || isProduction(unit);
}

void checkStockLines(Inspection& run, const Unit& unit, Cursor& header) {
    if (!awaitsPosting(unit, header.record()))
        StockPosting(run, unit, header.record()).check();
}

} // namespace

const DocumentCheck stockLines{"skladové zápisy", &movesStock, &checkStockLines};

void TESTSKUC(Inspection& run) {
    for (const Unit& stock : run.stockUnits())
        checkStrayDeliveries(run, stock);
    examineDocuments(run, stockLines);
}

} // namespace tavelorn::consistency
