/*
 * Checks that the header of a document names the right account and that the ledger holds the
 * matching line, and repairs either where the run allows it. The header comes first: a wrong
 * account or side is corrected there, so the lines are then compared with the corrected header.
 * Invoices and bank or cash documents go through MainLine, which looks for one line A. Production
 * orders are summed in LineGroups instead, with stored lines set against those their items call
 * for.
 */
#include "consistency/posting/line_groups.h"
#include "consistency/posting/posting.h"
#include "consistency/totals/totals.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"

namespace tavelorn::consistency {
namespace {

bool isMoney(const Unit& unit) {
    return unit.module() == "BA" || unit.module() == "PO";
}

bool isInvoice(const Unit& unit) {
    return unit.module() == "FV" || unit.module() == "FP" || unit.module() == "PP";
}

bool isProductionOrder(const Unit& unit) {
    return unit.module() == "VY";
}

// An empty account in the header counts as wrong even if the unit has none to offer; that is
// reported, but no account is written. The side is tested on invoices alone: a stavstr of 1 asks
// for true in ucstr, anything lower for false, and a greater value leaves the side free.
void checkAccount(Inspection& run, const Unit& unit, Cursor& header) {
    const QString account = unit.row()[syjedn::ucetno];
    const int side = unit.row()[syjedn::stavstr];
    const bool wrongAccount = header[sypohb::ucetno].isEmpty() || header[sypohb::ucetno] != account;
    const bool wrongSide = isInvoice(unit) && side <= 1 && header[sypohb::ucstr] != (side == 1);
    if (!wrongAccount && !wrongSide)
        return;
    run.report(header.record().padded(sypohb::doklad) + " chybně naplněno číslo účtu " +
               header.record().padded(sypohb::ucetno) + " | " + unit.row().padded(syjedn::ucetno));

    Changes changes;
    if (!account.isEmpty())
        changes.emplace_back(sypohb::ucetno, account);
    // For a production order wrongSide is false, so its ucstr is set to false along with the
    // account.
    if (wrongSide || (isProductionOrder(unit) && !account.isEmpty()))
        changes.emplace_back(sypohb::ucstr, wrongSide && side == 1);
    if (!run.repairing() || changes.empty())
        return;
    // The write comes before both settlements, so that they start from the new account and side.
    // Later steps read the same cursor and see them too.
    header.update(changes, run.service());
    run.markCorrected("@@");
    settleDocument(run, paidSums, header[sypohb::doklad]);
    settleUnitTotals(run, unit);
}

/// The line A of a document. That of an invoice opens the invoice's own open item.
class MainLine {
public:
    // The order of the member declarations matters: the lines come from the ledger, and the search
    // in them uses the unit, the header and the ledger. The header is held by reference, so the
    // caller's record must outlive this object.
    MainLine(Inspection& run, const Unit& unit, const Record& header)
        : run_(run), unit_(unit), header_(header), ledger_(run, unit, header, "TESTHLKZ"),
          lines_(ledger_.lines("A")), main_(findIn(lines_)) {}

    // The cases exclude each other. A fitting line A is compared and its rivals are cancelled;
    // failing that, a line from the second search is compared by itself; failing both, a line is
    // added.
    void check() {
        if (main_) {
            checkAmount();
            cancelOthersThan(*main_);
        } else if (const std::optional<Record> carriedOver =
                       findIn(ledger_.lines(isMoney(unit_) ? "U" : ""))) {
            compareWith(*carriedOver);
        } else {
            addMissing();
        }
    }

    void checkAmount() {
        if (main_)
            compareWith(*main_);
    }

private:
    // Takes the first line on the header's account. An invoice's line must also have the invoice's
    // own number as its open item, so a line A that belongs to another open item does not pass for
    // it.
    std::optional<Record> findIn(const std::vector<Record>& lines) const {
        const auto found = std::ranges::find_if(lines, [this](const Record& line) {
            return line[uckohb::ucetno] == header_[sypohb::ucetno] &&
                   (isMoney(unit_) || line[uckohb::saldo] == ledger_.document());
        });
        return found == lines.end() ? std::nullopt : std::optional(*found);
    }

    // Serves a new line and a rewrite alike, so the open item's fields are listed even where none
    // is opened, and then get a blank and 0. An invoice with castka 2500 and devcastka 100 gives
    // 2500 in castka and 100 in both dcastka and scastka.
    Changes amounts() const {
        const bool opensItem = isInvoice(unit_);
        return {{uckohb::castka, header_[sypohb::castka]},
                {uckohb::ucstr, header_[sypohb::ucstr]},
                {uckohb::dmena, header_[sypohb::mena]},
                {uckohb::dcastka, header_[sypohb::devcastka]},
                {uckohb::smena, opensItem ? header_[sypohb::mena] : QString()},
                {uckohb::scastka, opensItem ? header_[sypohb::devcastka] : 0}};
    }

    void compareWith(const Record& line) {
        const Decimal total = header_[sypohb::devcastka];
        // A bank or cash line is not held to scastka, which belongs to the open item.
        if (line[uckohb::dcastka] == total && (isMoney(unit_) || line[uckohb::scastka] == total) &&
            line[uckohb::castka] == header_[sypohb::castka] && line[uckohb::ucstr] == header_[sypohb::ucstr])
            return;
        const auto side = [](const Record& row) { return row[uckohb::ucstr] ? "MD" : "DAL"; };
        const QString text = ledger_.document().padded() + " | " + figure(total) +
                             "!=" + figure(line[uckohb::dcastka]) + " | " + figure(header_[sypohb::castka]) +
                             "!=" + figure(line[uckohb::castka]) + " | " + side(header_) + "!=" + side(line);
        run_.report(text, "@@", [&] { ledger_.rewrite(line, amounts()); });
    }

    QString superfluous() const {
        return ledger_.document().padded() + " nalezen nadbytečný hlavní kontační zápis";
    }

    /// The document's main lines stand together in the order of the keys, so stepping from one line meets
    /// every other on that side of it. The mark tells whether the line stood after the kept one or before it.
    void cancelOthersThan(const Record& main) {
        // The kept line is a copy out of lines_, so this search finds it; cancelAfter() depends on
        // that, as it starts from kept + 1. Of four lines with the third kept, the fourth is
        // handled first, then the second and the first.
        const auto kept = std::ranges::find(lines_, main);
        cancelAfter(lines_, kept);
        cancelBefore(lines_, kept);
    }

    void cancelAfter(const std::vector<Record>& lines, std::vector<Record>::const_iterator kept) {
        for (auto line = kept + 1; line != lines.end(); ++line)
            run_.report(superfluous(), "@@", [&] { ledger_.cancel(*line); });
    }

    void cancelBefore(const std::vector<Record>& lines, std::vector<Record>::const_iterator kept) {
        // The reversed iterator starts at the element before the kept line, which is thereby
        // spared.
        for (auto line = std::make_reverse_iterator(kept); line != lines.rend(); ++line)
            run_.report(superfluous(), "@", [&] { ledger_.cancel(*line); });
    }

    /// The document's other main lines are told, but only those before an invoice's added line are cancelled
    /// in this run; the next one steps forward from the added line to the rest. A bank or cash document's
    /// line on another account may be the accountant's own, so this run only tells it.
    void addMissing() {
        run_.report(ledger_.document().padded() + " | nenalezen hlavní kontační zápis");
        // Without an account in the header there is nothing to post to, so even a repairing run
        // stops at telling.
        if (!run_.repairing() || header_[sypohb::ucetno].isEmpty()) {
            if (!lines_.empty())
                run_.report(superfluous());
            return;
        }
        Record line = ledger_.newLine("A", header_[sypohb::ucetno], header_[sypohb::ucstr]).set(amounts());
        line.set(uckohb::saldo, isInvoice(unit_) ? ledger_.document() : DocumentNumber());
        // The stored record is kept because newIdent() may have given a blank, and the search
        // below needs the ident the line really got.
        const Record added = ledger_.add(line.set(uckohb::ident, newIdent()));
        run_.markCorrected("@@");
        if (isMoney(unit_)) {
            if (!lines_.empty())
                run_.report(superfluous());
            return;
        }
        // Read afresh, since lines_ dates from before the line was added and cannot show where it
        // landed. If it is not found, nothing is cancelled.
        const std::vector<Record> lines = ledger_.lines("A");
        const auto kept = std::ranges::find_if(
            lines, [&](const Record& one) { return one[uckohb::ident] == added[uckohb::ident]; });
        if (kept != lines.end())
            cancelBefore(lines, kept);
    }

    /// Blank, for the rules to give, when the usual form does not fit or is taken.
    QString newIdent() const {
        // The row count plus one follows the unit's number and a two-digit year: 41 rows and a
        // year of 2009 give an ident ending in 09000042. The count says nothing of which numbers
        // are in use, hence the seek.
        Cursor ledger = unit_.open(uckohb::table, "ident");
        const int number = ledger.rowCount() + 1;
        const QString ident =
            unit_.number() + zeroPadded(unit_.row()[syjedn::hdat].year() % 100, 2) + zeroPadded(number, 6);
        return number > 999'999 || ledger.seek(ident) ? QString() : ident;
    }

    Inspection& run_;
    const Unit& unit_;
    const Record& header_;
    DocumentLedger ledger_;
    std::vector<Record> lines_;
    std::optional<Record> main_;
};

/// A production order gathers its costs on its own account: a line I opposite each line J.
void checkProductionLines(Inspection& run, const Unit& unit, Cursor& header) {
    DocumentLedger ledger(run, unit, header.record(), "TESTUCUC");
    LineGroups groups;
    // The return type is spelled out to hand back a reference. Left to deduction, the lambda would
    // return a copy, and the amounts added to it would be lost.
    const auto groupOf = [&](const Record& line) -> LineGroup& {
        return groups.of(keyOfLine(line) + line.padded(uckohb::stredisko) + line.padded(uckohb::projekt),
                         line);
    };
    // The key holds the cause, and the lines expected below are all I. A stored line A therefore
    // has no expected amount beside it in its group.
    for (const Record& line : ledger.lines("AI"))
        groupOf(line).addPosted(line, LineAmounts::of(line), line[uckohb::saldo]);
    for (const Record& item : liveRows(unit, skuchb::table, "cislouc").startingWith(ledger.document())) {
        if (item[skuchb::ucettrz].isEmpty())
            continue;
        // The side is the reverse of the item's, and the open item is the order itself. The date
        // is the item's, so items of two days form two groups, while items of 300 and 200 that
        // agree in key and date are summed to one line of 500.
        const Record line = ledger.newLine("I", header[sypohb::ucetno], !item[skuchb::ucstr])
                                .set(uckohb::saldo, ledger.document())
                                .set(uckohb::smena, header[sypohb::mena])
                                .set(uckohb::datum, item[skuchb::datusk])
                                .set(uckohb::stredisko, item[skuchb::stredisko])
                                .set(uckohb::projekt, item[skuchb::projekt]);
        groupOf(line).addExpected(line, ItemPosting(unit, ledger.header(), item).net);
    }

    for (const auto& [key, group] : groups) {
        if (!group.amountsDiffer())
            continue;
        run.report(ledger.document().padded() + " | " + key + " | " + group.comparison(&LineAmounts::home));
        // With no account in the header the expected lines would have nowhere to go, so the
        // difference is told and left.
        if (run.repairing() && !header[sypohb::ucetno].isEmpty()) {
            group.repair(ledger, LineGroup::Surplus::Cancel);
            run.markCorrected("");
        }
    }
}

bool hasMainLine(const Unit& unit) {
    return keepsOpenItems(unit) && (isMoney(unit) || isInvoice(unit) || isProductionOrder(unit));
}

void checkHeaderPosting(Inspection& run, const Unit& unit, Cursor& header) {
    // This must run before the header is copied into a record below, or the main line would be
    // compared with the old account.
    if (unit.module() != "PP")
        checkAccount(run, unit, header);
    if (isProductionOrder(unit))
        checkProductionLines(run, unit, header);
    else if (const Record row = header.record(); !awaitsPosting(unit, row))
        MainLine(run, unit, row).check();
}

void checkMainLineAmount(Inspection& run, const Unit& unit, Cursor& header) {
    const Record row = header.record();
    MainLine(run, unit, row).checkAmount();
}

} // namespace

// A const at namespace scope is local to its file unless declared extern, so the declarations in
// posting.h are what make these checks usable elsewhere.
const DocumentCheck mainLineAmount{"hlavní zápis", &isInvoice, &checkMainLineAmount};
const DocumentCheck productionLines{"zápisy výroby", &isProductionOrder, &checkProductionLines};

void TESTHLKZ(Inspection& run) {
    examineDocuments(run, {"hlavní zápisy", &hasMainLine, &checkHeaderPosting});
}

} // namespace tavelorn::consistency
