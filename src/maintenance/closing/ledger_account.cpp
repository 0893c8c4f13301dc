/*
 * Brings the next firm's journal into step with what a routine wants carried for one account.
 * Everything here works on the account last given to setAccount, so that call comes first. A
 * routine turns the closed year's lines into wanted records, collects through carried what an
 * earlier run left, and hands both to reconcile, which touches only what differs.
 */
#include "maintenance/closing/closing_document.h"
#include "maintenance/closing/ledger.h"

#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"

#include <map>

namespace tavelorn {
namespace {

/// What a carried line says; the rest (who wrote it and when, its IDENT) stays with the line.
const QStringList carriedFields{"DOKLAD",  "UCETNO", "UCSTR",  "DATUM",   "CASTKA",    "DMENA",
                                "DCASTKA", "SALDO",  "SMENA",  "SCASTKA", "STREDISKO", "PROJEKT",
                                "PRNO",    "PRKOD",  "ODKAZC", "ODKAZN",  "ODKAZD",    "ODKAZL"};

// Looks only at what a carried line says, so two lines that differ just in IDENT count as equal
// and reconcile writes nothing.
bool saysTheSame(const Record& a, const Record& b) {
    for (const QString& field : carriedFields) {
        if (!(a.value(field) == b.value(field)))
            return false;
    }
    return true;
}

} // namespace

// The frame is kept as a pointer and must outlive this object. Members are initialised in
// declaration order, so lines_ can use next_ but has to take the closingAccount parameter,
// closingAccount_ being not yet set.
LedgerAccount::LedgerAccount(const CarryOver& frame, Unit openAccounting, Unit nextAccounting,
                             const QString& closingAccount, DocumentNumber closingDocument)
    : frame_(&frame), open_(std::move(openAccounting)), next_(std::move(nextAccounting)),
      lines_(frame, next_, closingAccount), closingAccount_(closingAccount.left(10).trimmed()),
      closingDocument_(std::move(closingDocument)) {}

QString LedgerAccount::number() const {
    return account_[uctype::ucetno].trimmed();
}

std::vector<Record> LedgerAccount::oldLines(const QString& tag) const {
    std::vector<Record> found;
    forEachOldLine([&](const Record& line) { found.push_back(line); }, tag);
    return found;
}

void LedgerAccount::forEachOldLine(const std::function<void(const Record&)>& visit,
                                   const QString& tag) const {
    const QString account = number();
    Cursor lines = open_.open(uckohb::table, tag);
    // The walk goes by prefix: for account 221 it also meets the lines of 221100, which the exact
    // comparison drops.
    for (const Record& line : lines.startingWith(account)) {
        if (line[uckohb::ucetno].trimmed() == account)
            visit(line);
    }
}

Date LedgerAccount::carriedOn() const {
    return next_.row()[syjedn::uzdat];
}

Record LedgerAccount::balanceLine() const {
    Record line = lines_.newLine();
    // Side and amount are left for the caller to set.
    line.set({{uckohb::doklad, closingDocument_},
              {uckohb::ucetno, number()},
              {uckohb::datum, carriedOn()},
              {uckohb::dmena, open_.homeCurrency()}});
    return line;
}

std::vector<LedgerAccount::Carried> LedgerAccount::carried(const DocumentNumber& document,
                                                           const std::function<bool(const Record&)>& of,
                                                           bool onThisAccount) const {
    std::vector<Carried> found;
    Cursor lines = next_.open(uckohb::table, document.isEmpty() ? "ucetno" : "doklad");
    // Takes the record number from the cursor, so it must run while the cursor stands on that
    // line. Lines on the closing account are passed over because they follow the lines they
    // balance.
    const auto take = [&](const Record& line) {
        if (!line[uckohb::zruseno] && line[uckohb::pricina] == carriedCause &&
            line[uckohb::ucetno].trimmed() != closingAccount_ &&
            (!onThisAccount || line[uckohb::ucetno].trimmed() == number()) && of(line))
            found.push_back({line, lines.recordNumber()});
    };
    if (document.isEmpty()) {
        for (const Record& line : lines.startingWith(number()))
            take(line);
    } else {
        for (const Record& line : lines.startingWith(document, carriedCause))
            take(line);
    }
    return found;
}

void LedgerAccount::reconcile(const std::vector<Carried>& carried, const std::vector<Record>& wanted,
                              const Key& key) {
    // Carried lines may share a key: with three under one key and one wanted, one is rewritten and
    // the other two stay here to be cancelled.
    std::multimap<QString, const Carried*> left;
    for (const Carried& line : carried)
        left.emplace(key(line.line), &line);
    // Each line goes with its closing line in a transaction of its own within these, which commit every few
    // lines: a commit a line would make an account of many open items wait on the disk for each.
    Batches writes(frame_->next());
    for (const Record& line : wanted) {
        const auto found = left.find(key(line));
        if (found == left.end()) {
            writes([&] { lines_.write(line); });
            continue;
        }
        const Carried& before = *found->second;
        // Removed before the comparison, since an unchanged line left in the map would be
        // cancelled below.
        left.erase(found);
        if (saysTheSame(before.line, line))
            continue;
        // Starting from the old record keeps every field outside carriedFields as it was.
        Record rewritten = before.line;
        for (const QString& field : carriedFields)
            rewritten.setValue(field, line.value(field));
        writes([&] { lines_.write(rewritten, before.at); });
    }
    for (const auto& [unused, line] : left)
        writes([&] { lines_.cancel(line->at); });
    writes.commit();
}

bool copyHeaderWhenThere(const CarryOver& frame, const DocumentNumber& document) {
    // Both units and the old header must be found first; after that the result is copyHeader's
    // own.
    const std::optional<Unit> from = Unit::of(frame.open(), document);
    if (!from || !Unit::of(frame.next(), document))
        return false;
    if (!from->open(sypohb::table, "doklad").seek(document))
        return false;
    return copyHeader(frame, document);
}

} // namespace tavelorn
