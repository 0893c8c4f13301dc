#include "maintenance/closing/ledger.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "documents/posting/document_postings.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "platform/formula/variables.h"

#include <algorithm>
#include <map>
#include <set>

namespace tavelorn {
namespace {

bool counts(const Record& line) {
    const QString cause = line[uckohb::pricina];
    return !line[uckohb::zruseno] && cause != "X" && cause != "Y";
}

QString sideLetter(const Record& line) {
    return line[uckohb::ucstr] ? "T" : "F";
}

bool namesNoOpenItem(const Record& line) {
    return line[uckohb::saldo].isEmpty();
}

/// The one balance line of the account in the closing document, or none for a zero balance.
std::vector<Record> balanceOfAccount(const LedgerAccount& account, Decimal balance,
                                     const DocumentNumber& openItem = {}) {
    if (balance.isZero())
        return {};
    Record line = account.balanceLine();
    line.set(uckohb::saldo, openItem);
    putOnNaturalSide(line, account.account()[uctype::ucettyp], balance);
    return {line};
}

/// Lines that differ only in amounts are one line of the next year: two lines of a document on one side and
/// VAT code but of two cost centres stay two.
QString fullKey(const Record& line) {
    return line[uckohb::doklad].padded() + sideLetter(line) + line.padded(uckohb::odkazc) +
           line.padded(uckohb::stredisko) + line.padded(uckohb::projekt);
}

/// A settled document's header in the next firm, with the year's sums at zero and the main line that posts
/// them, so that its carried VAT line stands under a document that the next year's books know whole.
void carryHeader(const CarryOver& frame, const DocumentNumber& document) {
    if (!copyHeaderWhenThere(frame, document))
        return;
    const Unit unit = *Unit::of(frame.next(), document);
    // A header that cannot be posted (its account missing or closed to its side) is told to the user by
    // the posting and found again by the consistency test of the next firm.
    frame.write([&] { KontujHlav(unit, document); });
}

/// Every VAT line of the year under its own document and date, so that the next period's VAT records still
/// show each document's VAT.
std::vector<Record> vatLineByLine(LedgerAccount& account) {
    std::map<QString, std::size_t> at;
    std::vector<Record> wanted;
    account.forEachOldLine([&](const Record& old) {
        if (!counts(old) || !namesNoOpenItem(old))
            return;
        if (old[uckohb::castka].isZero() && old[uckohb::odkazn].isZero())
            return;
        const auto [place, isNew] = at.emplace(fullKey(old), wanted.size());
        if (!isNew) {
            Record& same = wanted[place->second];
            same.add(uckohb::castka, old[uckohb::castka])
                .add(uckohb::dcastka, old[uckohb::dcastka])
                .add(uckohb::scastka, old[uckohb::scastka])
                .add(uckohb::odkazn, old[uckohb::odkazn]);
            return;
        }
        carryHeader(account.frame(), old[uckohb::doklad]);
        Record line = account.lines().newLine().copyFrom(old);
        line.set(uckohb::pricina, carriedCause).set(uckohb::odkazl, false);
        wanted.push_back(line);
    });
    return wanted;
}

/// The VAT account's year in lines of the closing document: per VAT code and side, or, where no line names
/// an open item, its balance in one line.
std::vector<Record> vatSummed(LedgerAccount& account) {
    struct Sums {
        QString code;
        Decimal debit, debitBase, credit, creditBase;
    };
    std::vector<Sums> rows;
    bool hasLines = false;
    bool openItems = false;
    Decimal balance; // of the lines that count
    account.forEachOldLine([&](const Record& line) {
        hasLines = true;
        if (!counts(line))
            return;
        balance += balanceOf(line, uckohb::castka);
        if (!namesNoOpenItem(line)) {
            openItems = true;
            return;
        }
        const QString code = line[uckohb::odkazc];
        auto row =
            std::find_if(rows.begin(), rows.end(), [&](const Sums& sums) { return sums.code == code; });
        if (row == rows.end())
            row = rows.insert(rows.end(), Sums{code, {}, {}, {}, {}});
        if (line[uckohb::ucstr]) {
            row->debit += line[uckohb::castka];
            row->debitBase += line[uckohb::odkazn];
        } else {
            row->credit += line[uckohb::castka];
            row->creditBase += line[uckohb::odkazn];
        }
    });
    if (!hasLines)
        return {};
    if (!openItems) {
        rows = {Sums{QString(),
                     balance.sign() > 0 ? balance : Decimal(),
                     {},
                     balance.sign() > 0 ? Decimal() : -balance,
                     {}}};
    }
    std::vector<Record> wanted;
    const auto part = [&](const QString& code, bool debit, Decimal amount, Decimal base) {
        if (amount.isZero())
            return;
        Record line = account.balanceLine();
        line.set({{uckohb::ucstr, debit},
                  {uckohb::castka, amount},
                  {uckohb::dcastka, amount},
                  {uckohb::odkazn, base},
                  {uckohb::odkazc, code}});
        wanted.push_back(line);
    };
    for (const Sums& row : rows) {
        part(row.code, true, row.debit, row.debitBase);
        part(row.code, false, row.credit, row.creditBase);
    }
    return wanted;
}

/// An open item is carried only when the next firm has its unit and the closed year its header.
bool isCarriable(const CarryOver& frame, const DocumentNumber& openItem) {
    const std::optional<Unit> from = Unit::of(frame.open(), openItem);
    return from && Unit::of(frame.next(), openItem) && from->open(sypohb::table, "doklad").seek(openItem);
}

/// The closed year's lines that name an open item that cannot be carried lose it, so that their amounts go
/// with the lines without an open item, in this run and in every later one.
void forgetOpenItem(LedgerAccount& account, const DocumentNumber& openItem) {
    {
        Scope lent{{"doklad", openItem.text()}, {"ucet", account.number()}};
        Chyba("UZAV", 4);
    }
    Cursor lines = account.openAccounting().open(uckohb::table, "saldono");
    std::vector<RecordNumber> naming;
    for (const Record& line : lines.startingWith(account.number(), openItem)) {
        if (line[uckohb::ucetno].trimmed() == account.number() && line[uckohb::saldo] == openItem)
            naming.push_back(lines.recordNumber());
    }
    account.frame().writeOpen([&] {
        for (RecordNumber number : naming) {
            lines.goTo(number);
            lines.update({{uckohb::saldo, DocumentNumber()}});
        }
    });
}

/// The lines without an open item, when they have no carried line of their own, take over the first carried
/// line whose open item lost its document or unit: the next year may already pair payments with that open
/// item, so the line stays as it was known there, with its open item and IDENT, and only its amount follows.
void takeOverStaleLine(const CarryOver& frame, const std::vector<LedgerAccount::Carried>& carried,
                       std::vector<Record>& wanted) {
    const auto loose = std::ranges::find_if(wanted, namesNoOpenItem);
    if (loose == wanted.end() || std::ranges::any_of(carried, [](const LedgerAccount::Carried& line) {
            return namesNoOpenItem(line.line);
        }))
        return;
    for (const LedgerAccount::Carried& line : carried) {
        const DocumentNumber openItem = line.line[uckohb::saldo];
        if (!isCarriable(frame, openItem)) {
            loose->set(uckohb::saldo, openItem);
            return;
        }
    }
}

} // namespace

void PRENESUCZUST(LedgerAccount& account) {
    const auto inClosingDocument = [](const Record&) { return true; };
    Decimal balance;
    account.forEachOldLine([&](const Record& line) { balance += balanceOf(line, uckohb::castka); });
    account.reconcile(account.carried(account.closingDocument(), inClosingDocument),
                      balanceOfAccount(account, balance), [](const Record&) { return QString(); });
}

void PRENESUCDPH(LedgerAccount& account) {
    // Both forms take over every carried VAT line of the account without an open item, whichever form wrote
    // it, so that a change of the right does not leave the other form's lines behind.
    const bool summed =
        Ispris("PRENOSSDPH",
               {.module = "UC", .unit = account.nextAccounting().number(), .firm = &account.frame().next()});
    const std::vector<LedgerAccount::Carried> carried = account.carried({}, namesNoOpenItem);
    if (summed)
        account.reconcile(carried, vatSummed(account), fullKey);
    else
        account.reconcile(carried, vatLineByLine(account), fullKey);
}

void PRENESUCSALDOZUST(LedgerAccount& account) {
    for (;;) {
        // Each open item's balance, of the lines that name it.
        std::map<QString, Decimal> groups;
        account.forEachOldLine(
            [&](const Record& line) {
                groups[line[uckohb::saldo].text()] += balanceOf(line, uckohb::castka);
            },
            "saldono");
        std::vector<Record> wanted;
        std::optional<DocumentNumber> missing;
        for (const auto& [item, balance] : groups) {
            const DocumentNumber openItem(item);
            std::vector<Record> line = balanceOfAccount(account, balance, openItem);
            if (line.empty())
                continue;
            if (!openItem.isEmpty() && !isCarriable(account.frame(), openItem)) {
                missing = openItem;
                break;
            }
            if (!openItem.isEmpty())
                copyHeaderWhenThere(account.frame(), openItem);
            wanted.push_back(line.front());
        }
        if (missing) {
            forgetOpenItem(account, *missing);
            continue;
        }
        const std::vector<LedgerAccount::Carried> carried =
            account.carried(account.closingDocument(), [](const Record&) { return true; });
        takeOverStaleLine(account.frame(), carried, wanted);
        account.reconcile(carried, wanted, [](const Record& line) { return line[uckohb::saldo].text(); });
        return;
    }
}

} // namespace tavelorn
