/*
 * Repairs home amounts one document at a time, for the third and fourth pass of a run.
 * forEachDocument reads the journal, groups its lines by document and gives each accepted document
 * a transaction of its own. The repairs write through Run and put the written lines back into
 * Document, because later steps work out sums and targets from these copies. In foreign documents
 * the payment and transfer lines are set first; then, if the home amounts still do not balance,
 * the header line's amount is shared out. Accounting documents are revalued only when they balance
 * in the foreign amounts but not at home.
 */
#include "core/writes/guarded_transaction.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "ledger/reposting_run.h"
#include "platform/forms/prompter.h"
#include "pricing/amounts/currency.h"

#include <algorithm>

namespace tavelorn::reposting {
namespace {

/// The live lines of one document in key order, kept as the repairs leave them.
struct Document {
    DocumentNumber number;
    Record header;
    std::vector<Record> lines;

    /// Keeps a line as it was written; a line of another document is not kept.
    void keep(const Record& written) {
        // Replaces in place by IDENT, so the key order stays, on which the balancing of the last
        // payment rests. A line newly added to the journal is not taken in.
        for (Record& line : lines)
            if (line[uckohb::ident] == written[uckohb::ident])
                line = written;
    }
    void drop(const QString& ident) {
        std::erase_if(lines, [&](const Record& line) { return line[uckohb::ident] == ident; });
    }
    bool headerSide(const Record& line) const { return line[uckohb::ucstr] == header[sypohb::ucstr]; }
    Decimal sum(Field<Decimal> amount) const {
        Decimal total;
        for (const Record& line : lines)
            total += signedAmount(line, amount);
        return total;
    }
};

/// Walks the journal by document and hands over each document that `takes`, in a transaction of its own.
void forEachDocument(Run& run, const std::function<bool(const Document&)>& takes,
                     const std::function<void(Document&)>& repair) {
    // The records are all in memory before the first repair, so lines that a repair rewrites or
    // adds cannot shift the walk.
    const std::vector<Record> walk = run.books().open(uckohb::table, "doklad").all().records();
    for (std::size_t first = 0; first < walk.size();) {
        Document document{.number = walk[first][uckohb::doklad]};
        // Cancelled lines are stepped over but still counted as part of the group, so the next
        // document starts at the right place.
        for (; first < walk.size() && walk[first][uckohb::doklad] == document.number; ++first)
            if (!walk[first][uckohb::zruseno])
                document.lines.push_back(walk[first]);
        if (document.lines.empty() || !run.unitOf(document.number))
            continue;
        const std::optional<Record> header = run.header(document.number);
        if (!header)
            continue;
        document.header = *header;
        if (!takes(document))
            continue;
        prompter().notify("Kontrola proúčtování dokladu " + document.number.text());
        GuardedTransaction transaction(run.firm());
        // A missing currency row ends the repair of this document at that point, and the commit
        // keeps what was written before. Other exceptions go past the commit and end the pass.
        try {
            repair(document);
        } catch (const NoCurrencyRow&) {
        }
        transaction.commit();
    }
}

bool isPaymentOrTransfer(const Record& line) {
    return line[uckohb::pricina] == "Z" || line[uckohb::pricina] == "E";
}

/// The line's exchange difference, when that names the line back.
std::optional<Record> mutualOf(Run& run, const Record& line) {
    // The link must hold both ways: a linked line that names some other line back would otherwise
    // count towards this line's worth and be rewritten for it.
    const std::optional<Record> linked = run.linked(line);
    return linked && (*linked)[uckohb::odkazc] == line[uckohb::ident] ? linked : std::nullopt;
}

/// A line that takes an amount: with an exchange difference, that takes what the amount has beyond the line's
/// own; with none, the line takes all of it and its difference is worked out anew.
void takeTarget(Run& run, Document& document, const Record& line, Decimal target) {
    // The payment line keeps its own amount here. With 1000 on the line and a target of 1030, the
    // linked line gets 30 on the same side; with a target of 980 it gets 20 on the opposite side.
    if (const std::optional<Record> linked = run.linked(line)) {
        const Record written = run.split(*linked, target, line[uckohb::castka],
                                         {line[uckohb::ucstr], document.header[sypohb::mena]});
        return document.keep(written);
    }
    Changes changes{{uckohb::castka, target}};
    if (run.namesLost(line))
        changes.push_back({uckohb::odkazc, QString()});
    // The amount is stored first because exchangeDifference hands on only the IDENT. If that
    // throws for want of a currency row, the new amount stays. The line is read again afterwards,
    // as its stored fields may have changed.
    const Record written = run.rewrite(line[uckohb::ident], changes);
    document.keep(written);
    run.exchangeDifference(written);
    if (const std::optional<Record> again = run.line(line[uckohb::ident]))
        document.keep(*again);
}

void rewriteWithoutOpenItem(Run& run, Document& document, const Record& line, Decimal target) {
    run.log({document.number.text(), line[uckohb::ident], text(line[uckohb::castka]), text(target)});
    document.keep(run.rewrite(line[uckohb::ident], {{uckohb::castka, target}}));
}

// Pass 3

/// What a payment or transfer line must be worth at home, the n-th of the document's `count` such lines.
Decimal targetOf(Run& run, Document& document, std::size_t at, int n, int count,
                 const std::optional<Record>& mutual) {
    const Record& line = document.lines[at];
    if (line[uckohb::pricina] == "E" && document.headerSide(line))
        return line[uckohb::castka];
    Decimal sum;
    // A transfer on the other side must balance those on the header's side: a single credit of
    // 1000 there sums to -1000, and the debit line gets 1000. This case goes before that of the
    // last line.
    if (line[uckohb::pricina] == "E") {
        for (const Record& transfer : document.lines)
            if (transfer[uckohb::pricina] == "E" && document.headerSide(transfer))
                sum += signedAmount(transfer, uckohb::castka);
    } else if (n == count) {
        // The last line is not converted but closes the document, so that rounding in the earlier
        // ones leaves nothing over. After 1000 debit and 400 credit the sum is 600, which a credit
        // line takes.
        for (std::size_t before = 0; before < at; ++before)
            sum += signedAmount(document.lines[before], uckohb::castka);
        if (mutual)
            sum -= signedAmount(*mutual, uckohb::castka);
    } else {
        return VRATCENU(run.books(), line[uckohb::dcastka], document.header[sypohb::mena],
                        document.header[sypohb::kurzmn], 2);
    }
    // The sum is debit less credit, and the line has to bring it to zero, so a debit line takes it
    // with the sign turned.
    return line[uckohb::ucstr] ? -sum : sum;
}

/// A transfer line on the header's side loses its exchange difference.
void detachTransfer(Run& run, Document& document, Record& line, std::optional<Record>& mutual) {
    if (mutual) {
        run.cancel((*mutual)[uckohb::ident]);
        run.log({(*mutual)[uckohb::ident], "RUŠÍ SE"});
        document.drop((*mutual)[uckohb::ident]);
        // The caller must not count the cancelled difference in the line's current worth.
        mutual.reset();
    }
    if (!line[uckohb::odkazc].isEmpty()) {
        line = run.rewrite(line[uckohb::ident], {{uckohb::odkazc, QString()}});
        document.keep(line);
        run.log({line[uckohb::ident], "NULUJI ODKAZC"});
    }
}

/// The exchange difference takes what the line lacks of its target; one that would turn negative goes to the
/// other side, with that side's account where its currency has one.
void settleMutual(Run& run, Document& document, const Record& line, const Record& mutual, Decimal target) {
    const bool sameSide = mutual[uckohb::ucstr] == line[uckohb::ucstr];
    // Line and difference together must make the target. With 1000 on the line, the difference on
    // the opposite side and a target of 1030, this gives -30, which a line of cause D stores as 30
    // on the line's own side.
    const Decimal amount = sameSide ? target - line[uckohb::castka] : line[uckohb::castka] - target;
    Changes changes{{uckohb::castka, amount}};
    if (mutual[uckohb::pricina] == "D" && amount < 0) {
        const bool side = !mutual[uckohb::ucstr];
        changes = {{uckohb::castka, -amount}, {uckohb::ucstr, side}};
        try {
            // When the account is missing, only the change of account is given up; amount and side
            // are still written.
            changes.push_back({uckohb::ucetno, run.exchangeAccount(mutual[uckohb::dmena], side)});
        } catch (const NoCurrencyRow&) {
        }
    }
    document.keep(run.rewrite(mutual[uckohb::ident], changes));
}

void repostPayments(Run& run, Document& document) {
    const int count = int(std::count_if(document.lines.begin(), document.lines.end(), isPaymentOrTransfer));
    int n = 0;
    for (std::size_t at = 0; at < document.lines.size(); ++at) {
        Record line = document.lines[at];
        if (!isPaymentOrTransfer(line))
            continue;
        ++n;
        std::optional<Record> mutual = mutualOf(run, line);
        if (line[uckohb::pricina] == "E" && document.headerSide(line)) {
            detachTransfer(run, document, line, mutual);
            // Dropping the difference may have moved the line: if entry 1 went, the line at 3 is
            // now at 2. With the old index, targetOf would read the wrong line and the loop would
            // skip one.
            at = std::size_t(
                std::find_if(document.lines.begin(), document.lines.end(),
                             [&](const Record& kept) { return kept[uckohb::ident] == line[uckohb::ident]; }) -
                document.lines.begin());
        }
        const Decimal target = targetOf(run, document, at, n, count, mutual);
        const Decimal signedMutual = !mutual ? Decimal()
                                     : (*mutual)[uckohb::ucstr] == line[uckohb::ucstr]
                                         ? (*mutual)[uckohb::castka]
                                         : -(*mutual)[uckohb::castka];
        // A debit line of 1000 with a credit difference of 50 is worth 950, and this is compared
        // with the target.
        const Decimal current = line[uckohb::castka] + signedMutual;
        if (target == current)
            continue;
        run.log({line[uckohb::ident], text(target), text(current)});
        if (mutual)
            settleMutual(run, document, line, *mutual, target);
        else
            document.keep(run.rewrite(line[uckohb::ident], {{uckohb::castka, target}}));
    }
}

/// A statement that balances in its currency but not at home shares the home amount of its header line
/// among its payments.
void shareHeaderAmount(Run& run, Document& document) {
    Remainder left;
    for (const Record& line : document.lines)
        if (line[uckohb::pricina] == "A") {
            left.foreign += line[uckohb::dcastka];
            left.home += line[uckohb::castka];
        }
    if (!document.sum(uckohb::dcastka).isZero() || document.sum(uckohb::castka).isZero() ||
        left.foreign.isZero() || left.home.isZero())
        return;
    const std::vector<Record> lines = document.lines;
    for (const Record& stored : lines) {
        const std::optional<Record> line = run.line(stored[uckohb::ident]);
        if (left.foreign.isZero())
            break;
        if (!line || (*line)[uckohb::pricina] != "Z")
            continue;
        // Each share is taken from what is still left, so the last one absorbs the rounding: of 30
        // foreign worth 100.00, a payment of 10 gets 33.33 and the next of 20 gets 66.67.
        const std::optional<Decimal> share = left.share((*line)[uckohb::dcastka]);
        if (!share)
            break;
        if ((*line)[uckohb::saldo].isEmpty())
            rewriteWithoutOpenItem(run, document, *line, *share);
        else
            takeTarget(run, document, *line, *share);
        // A payment on the header's side adds to what is left to share; one on the other side uses
        // it up.
        const int sign = document.headerSide(*line) ? -1 : 1;
        left.foreign -= sign * (*line)[uckohb::dcastka];
        left.home -= sign * *share;
    }
}

// Pass 4

void repostAccountingDocument(Run& run, Document& document) {
    if (!document.sum(uckohb::dcastka).isZero() || document.sum(uckohb::castka).isZero())
        return;
    const std::vector<Record> lines = document.lines;
    for (const Record& stored : lines) {
        const std::optional<Record> line = run.line(stored[uckohb::ident]);
        if (!line || !isPaymentOrTransfer(*line))
            continue;
        const Decimal target = VRATCENU(run.books(), (*line)[uckohb::dcastka], (*line)[uckohb::dmena],
                                        document.header[sypohb::kurzmn]);
        // A line with an open item is handled even when it already equals the target, and a linked
        // difference then becomes zero. A transfer without an open item stays as it is.
        if (!(*line)[uckohb::saldo].isEmpty())
            takeTarget(run, document, *line, target);
        else if ((*line)[uckohb::pricina] == "Z" && (*line)[uckohb::castka] != target)
            rewriteWithoutOpenItem(run, document, *line, target);
    }
}

} // namespace

void checkForeignDocuments(Run& run) {
    run.startPass("Kontrola proúčtování I.");
    forEachDocument(
        run, [&](const Document& document) { return document.header[sypohb::mena] != run.home(); },
        [&](Document& document) {
            repostPayments(run, document);
            shareHeaderAmount(run, document);
        });
}

// The module alone decides, whatever the header's currency, so a document in a foreign currency
// can go through both passes; this one reads the journal anew.
void checkAccountingDocuments(Run& run) {
    run.startPass("Kontrola proúčtování II.");
    forEachDocument(
        run, [](const Document& document) { return document.number.module().startsWith(u'U'); },
        [&](Document& document) { repostAccountingDocument(run, document); });
}

} // namespace tavelorn::reposting
