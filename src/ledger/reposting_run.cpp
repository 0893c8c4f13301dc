/*
 * Gives the passes their common access to the journal: finding live lines, rewriting or cancelling
 * them under a row lock, placing exchange differences and logging. Lookups answer nothing for what
 * is missing, while a rewrite that cannot be done throws Error. NoCurrencyRow is kept apart from
 * that, since the passes catch it and commit what they have. All writes go through cursors on the
 * one accounting set.
 */
#include "ledger/reposting_run.h"

#include "core/writes/write_context.h"
#include "documents/posting/exchange_differences.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/ucmeny.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/tables/lock.h"
#include "platform/values/clock.h"
#include "platform/values/czech.h"
#include "rules/cancelling.h"

#include <chrono>

namespace tavelorn::reposting {
namespace {

/// Others may post while the run goes on; a line is rarely held longer than a save takes.
constexpr std::chrono::seconds lockPatience{60};

Sets allOf(const QString& set) {
    return {.documents = set, .stock = set, .items = set, .accounting = set};
}

} // namespace

std::optional<Decimal> Remainder::share(Decimal amount) const {
    // Tested before the division, so the last taker gets the exact rest with no rounding, and a
    // zero amount against a zero remainder also gets what is left at home.
    if (amount == foreign)
        return home;
    if (foreign.isZero())
        return std::nullopt;
    return (amount * home / foreign).rounded(2);
}

Run::Run(Database& firm, const QString& set)
    : firm_(firm), books_(firm, allOf(set)), home_(books_.homeCurrency()),
      logPath_(asFolder(firm.folder()) + "DOUCUHRA.TXT") {}

const std::optional<Unit>& Run::unitOf(const DocumentNumber& number) {
    // A unit that was not found is remembered too and not looked up again. References into the map
    // stay valid as it grows.
    const QString key = number.text().left(4);
    if (auto known = units_.find(key); known != units_.end())
        return known->second;
    return units_[key] = Unit::find(firm_, key.left(2), key.mid(2, 2));
}

std::optional<Record> Run::header(const DocumentNumber& number) {
    Cursor headers = books_.open(sypohb::table, "doklad");
    return headers.seek(number) ? std::optional(headers.record()) : std::nullopt;
}

std::optional<Record> Run::line(const QString& ident) {
    Cursor lines = books_.open(uckohb::table, "ident");
    // A cancelled line counts as missing, which is what makes namesLost true for a link to it.
    if (ident.trimmed().isEmpty() || !lines.seek(ident) || lines[uckohb::zruseno])
        return std::nullopt;
    return lines.record();
}

std::optional<Record> Run::linked(const Record& line) {
    return line[uckohb::odkazc].isEmpty() ? std::nullopt : this->line(line[uckohb::odkazc]);
}

bool Run::namesLost(const Record& line) {
    return !line[uckohb::odkazc].isEmpty() && !linked(line);
}

bool Run::hasCurrency(const QString& currency) {
    return books_.open(ucmeny::table, "mena").seek(currency);
}

QString Run::exchangeAccount(const QString& currency, bool debit) {
    Cursor currencies = books_.open(ucmeny::table, "mena");
    if (!currencies.seek(currency))
        throw NoCurrencyRow();
    const QString account = currencies[debit ? ucmeny::ucetkzt : ucmeny::ucetkzi];
    if (account.isEmpty())
        throw NoCurrencyRow();
    return account;
}

Record Run::rewrite(const QString& ident, const Changes& changes) {
    Cursor lines = books_.open(uckohb::table, "ident");
    if (!lines.seek(ident))
        throw Error("Zápis " + ident + " deníku neexistuje.");
    // The lock is taken before the update and waited for up to 60 seconds. The Error thrown
    // without it is not caught by the passes, so the open transaction is not committed.
    const Lock held = Lock::row(lines, lockPatience);
    if (!held)
        throw Error("Zápis " + ident + " deníku drží jiný uživatel.");
    return lines.update(changes, WriteContext(books_));
}

void Run::cancel(const QString& ident) {
    Cursor lines = books_.open(uckohb::table, "ident");
    if (!lines.seek(ident))
        return;
    const Lock held = Lock::row(lines, lockPatience);
    if (!held)
        throw Error("Zápis " + ident + " deníku drží jiný uživatel.");
    lines.modify(
        [](Record& line) {
            markCancelled(line, {uckohb::doklad, uckohb::saldo});
        },
        WriteContext(books_));
}

void Run::exchangeDifference(const Record& line) {
    // The currency whose accounts the difference is posted to, as KurzRozdil chooses it.
    const QString item = line[uckohb::smena];
    // An open item in a foreign currency decides; with SMENA empty or equal to the home currency,
    // DMENA is used.
    const QString currency = !item.isEmpty() && item != home_ ? item : line[uckohb::dmena];
    // Both results are dropped: the calls are there to throw before KurzRozdil changes anything.
    exchangeAccount(currency, true);
    exchangeAccount(currency, false);
    KurzRozdil(books_, line[uckohb::ident]);
}

Record Run::split(const Record& linkedLine, Decimal target, Decimal old, const SplitSides& sides) {
    // Compared without signs, so negative amounts work alike: -1030 against -1000 puts -30 on the
    // first side, and -980 puts -20 on the other.
    const bool beyond = target.abs() > old.abs();
    const bool side = beyond ? sides.first : !sides.first;
    return rewrite(linkedLine[uckohb::ident], {{uckohb::castka, splitAmount(target, old)},
                                               {uckohb::ucstr, side},
                                               {uckohb::ucetno, exchangeAccount(sides.currency, side)}});
}

void Run::log(const QStringList& values) {
    appendText(logPath_, values.join(u' ') + "\r\n");
}

void Run::startPass(const QString& name) {
    const DateTime now = Clock::now();
    log({name, firm_.folder(), czech::date(now.date()), czech::time(now)});
}

Decimal splitAmount(Decimal target, Decimal old) {
    return target.abs() > old.abs() ? target - old : old - target;
}

Decimal signedAmount(const Record& line, Field<Decimal> amount) {
    return line[uckohb::ucstr] ? line[amount] : -line[amount];
}

QString text(Decimal amount) {
    return amount.toString(2);
}

QString openItemKey(const Record& line) {
    // Padding keeps the two parts apart: without it, 12 with 34 and 123 with 4 would give the same
    // key.
    return line.padded(uckohb::ucetno) + line.padded(uckohb::saldo);
}

} // namespace tavelorn::reposting
