#include "core/writes/guarded_transaction.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/uckohb.h"
#include "ledger/reposting_run.h"
#include "platform/forms/prompter.h"

namespace tavelorn::reposting {
namespace {

/// The live lines of one account that name one open-item document, in the order of the walk.
struct OpenItem {
    std::vector<Record> lines;
    /// The side on which the open-item document itself stands; payments are on the other.
    bool documentSide = false;
    QString currency;
    /// All lines of the journal in the order of the walk, where the other half of a transfer is looked for.
    const std::vector<Record>* walk = nullptr;

    QString key() const { return openItemKey(lines.front()); }
};

/// The live line again, as earlier repairs of the same open item may have left it.
std::optional<Record> fresh(Run& run, const Record& line) {
    return run.line(line[uckohb::ident]);
}

/// Walks the journal by account and open item, and hands over each open item in a foreign currency whose
/// document belongs to a module of one of these kinds, in a unit that keeps its open items on that account.
void forEachOpenItem(Run& run, const QString& notice, QStringView kinds,
                     const std::function<void(OpenItem&)>& repair) {
    const std::vector<Record> walk = run.books().open(uckohb::table, "saldono").all().records();
    QString noticed;
    for (std::size_t first = 0; first < walk.size();) {
        OpenItem item{.walk = &walk};
        const QString key = openItemKey(walk[first]);
        for (; first < walk.size() && openItemKey(walk[first]) == key; ++first)
            if (!walk[first][uckohb::zruseno])
                item.lines.push_back(walk[first]);
        if (item.lines.empty() || item.lines.front()[uckohb::saldo].isEmpty())
            continue;
        const Record& line = item.lines.front();
        const std::optional<Unit>& owner = run.unitOf(line[uckohb::saldo]);
        const QString kind = owner ? QString(owner->moduleRow()[symods::typm]) : QString();
        if (kind.isEmpty() || !kinds.contains(kind) || owner->row()[syjedn::ucetno] != line[uckohb::ucetno])
            continue;
        if (const QString place = line.padded(uckohb::ucetno) + owner->module() + owner->number();
            place != noticed) {
            noticed = place;
            prompter().notify(notice + line[uckohb::saldo].text());
        }
        item.documentSide = owner->row()[syjedn::stavstr] == 1;
        item.currency = line[uckohb::smena];
        if (item.currency == run.home())
            continue;
        repair(item);
    }
}

/// Repairs one open item in a transaction of its own. A currency row that is missing stops the repair where
/// it is needed, and what was done before stays.
void inTransaction(Run& run, const std::function<void()>& repair) {
    GuardedTransaction transaction(run.firm());
    try {
        repair();
    } catch (const NoCurrencyRow&) {
    }
    transaction.commit();
}

struct Balance {
    Decimal home, own;
};

Balance balanceOf(const OpenItem& item) {
    Balance sums;
    for (const Record& line : item.lines) {
        sums.home += signedAmount(line, uckohb::castka);
        sums.own += signedAmount(line, uckohb::scastka);
    }
    return sums;
}

// Pass 1

/// Moves a line's exchange difference by r, to the side where what is left of it belongs.
void shift(Run& run, const OpenItem& item, const Record& linked, Decimal r) {
    const bool onDocumentSide = linked[uckohb::ucstr] == item.documentSide;
    const Decimal amount = linked[uckohb::castka], by = r.abs();
    const bool grows = (r > 0) == onDocumentSide;
    if (grows)
        return void(run.rewrite(linked[uckohb::ident], {{uckohb::castka, amount + by}}));
    if (amount > by)
        return void(run.rewrite(linked[uckohb::ident], {{uckohb::castka, amount - by}}));
    const bool side = !linked[uckohb::ucstr];
    run.rewrite(linked[uckohb::ident], {{uckohb::castka, by - amount},
                                        {uckohb::ucstr, side},
                                        {uckohb::ucetno, run.exchangeAccount(item.currency, side)}});
}

void correct(Run& run, const OpenItem& item, const Record& line, Decimal by) {
    const Decimal old = line[uckohb::castka];
    run.rewrite(line[uckohb::ident], {{uckohb::castka, old + by}});
    run.log({"Oprava", item.key(), text(old), text(old + by), text(by)});
}

/// The first payment line with an exchange difference, or a document-side payment, takes the difference
/// between what the document and its payments are worth at home.
void repairInvoice(Run& run, OpenItem& item) {
    Decimal onDocumentSide, onPaymentSide;
    for (const Record& line : item.lines)
        (line[uckohb::ucstr] == item.documentSide ? onDocumentSide : onPaymentSide) += line[uckohb::castka];
    const Balance sums = balanceOf(item);
    if (!sums.own.isZero() || sums.home.isZero())
        return;
    inTransaction(run, [&] {
        run.log({item.key(), text(sums.home)});
        Decimal r = onDocumentSide - onPaymentSide;
        for (const Record& stored : item.lines) {
            const std::optional<Record> line = fresh(run, stored);
            if (r.isZero() || !line || run.namesLost(*line) || (*line)[uckohb::scastka].isZero())
                continue;
            const std::optional<Record> linked = run.linked(*line);
            const bool paying = (*line)[uckohb::ucstr] != item.documentSide;
            if (paying && linked && (*line)[uckohb::pricina] != "U") {
                shift(run, item, *linked, r);
                correct(run, item, *line, r);
                r = 0;
            } else if (!paying && (*line)[uckohb::pricina] == "Z") {
                if (linked)
                    shift(run, item, *linked, r);
                correct(run, item, *line, -r);
                r = 0;
            }
        }
        if (r.isZero())
            return;
        for (const Record& stored : item.lines) {
            const std::optional<Record> line = fresh(run, stored);
            if (line && (*line)[uckohb::ucstr] != item.documentSide && (*line)[uckohb::odkazc].isEmpty() &&
                (*line)[uckohb::pricina] != "U")
                return run.exchangeDifference(*line);
        }
    });
}

// Pass 2

/// A line that takes its share: with an exchange difference, that takes what the share has beyond the line's
/// amount; with none, the line takes all of it and its difference is worked out anew.
void takeShare(Run& run, const OpenItem& item, const Record& line, Decimal target, bool firstSide) {
    if (const std::optional<Record> linked = run.linked(line))
        return void(run.split(*linked, target, line[uckohb::castka], {firstSide, item.currency}));
    Changes changes{{uckohb::castka, target}};
    if (run.namesLost(line))
        changes.push_back({uckohb::odkazc, QString()});
    run.exchangeDifference(run.rewrite(line[uckohb::ident], changes));
}

/// The other half of a transfer: the first line of the same document with cause E and another open item.
std::optional<Record> otherHalf(Run& run, const OpenItem& item, const Record& line) {
    for (const Record& candidate : *item.walk)
        if (!candidate[uckohb::zruseno] && candidate[uckohb::doklad] == line[uckohb::doklad] &&
            candidate[uckohb::pricina] == "E" && candidate[uckohb::saldo] != line[uckohb::saldo])
            return fresh(run, candidate);
    return std::nullopt;
}

void useShare(Run& run, const OpenItem& item, const Record& line, Decimal target) {
    const Decimal old = line[uckohb::castka];
    const QString ident = line[uckohb::ident];
    if (const std::optional<Record> linked = run.linked(line)) {
        const Decimal share = splitAmount(target, old);
        run.log({"OPRAVA Ia", text((*linked)[uckohb::castka]), text(share)});
        const Record split = run.split(*linked, target, old, {item.documentSide, item.currency});
        run.log({"OPRAVA Ib", text(split[uckohb::castka]), text(share)});
        run.log({"OPRAVA Ia", text(old), text(target)});
        const Record written = run.rewrite(ident, {{uckohb::castka, target}});
        run.log({"OPRAVA Ib", text(written[uckohb::castka]), text(target)});
        return;
    }
    const bool lost = run.namesLost(line);
    run.log({lost ? "NOVE I" : "NOVE II", text(old), text(target)});
    Changes changes{{uckohb::castka, target}};
    if (lost)
        changes.push_back({uckohb::odkazc, QString()});
    run.exchangeDifference(run.rewrite(ident, changes));
}

/// Each use of an advance takes its share of what the payments of the advance were worth at home.
void repairAdvance(Run& run, OpenItem& item) {
    const Balance sums = balanceOf(item);
    if (!sums.own.isZero() || sums.home.isZero())
        return;
    Remainder left;
    for (const Record& line : item.lines)
        if (line[uckohb::ucstr] != item.documentSide) {
            left.foreign += line[uckohb::scastka];
            left.home += line[uckohb::castka];
        }
    inTransaction(run, [&] {
        for (const Record& stored : item.lines) {
            const std::optional<Record> line = fresh(run, stored);
            if (!line || (*line)[uckohb::ucstr] != item.documentSide || (*line)[uckohb::pricina] == "U")
                continue;
            const std::optional<Decimal> target = left.share((*line)[uckohb::scastka]);
            if (!target)
                continue; // nothing foreign is left to share the home amount by
            run.log({item.key(), (*line)[uckohb::ident], (*line)[uckohb::odkazc], text(*target)});
            useShare(run, item, *line, *target);
            if ((*line)[uckohb::pricina] == "E")
                if (const std::optional<Record> half = otherHalf(run, item, *line))
                    takeShare(run, item, *half, *target, !item.documentSide);
            left.foreign -= (*line)[uckohb::scastka];
            left.home -= *target;
        }
    });
}

} // namespace

void checkInvoicePayments(Run& run) {
    run.startPass("Kontrola úhrad");
    forEachOpenItem(run, "Kontrola úhrad dokladu ", u"F", [&](OpenItem& item) { repairInvoice(run, item); });
}

void checkAdvanceUse(Run& run) {
    run.startPass("Kontrola použití záloh");
    forEachOpenItem(run, "Kontrola použití záloh ", u"OSZ",
                    [&](OpenItem& item) { repairAdvance(run, item); });
}

} // namespace tavelorn::reposting
