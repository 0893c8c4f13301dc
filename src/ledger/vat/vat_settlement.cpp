#include "ledger/vat/vat_settlement.h"

#include "core/access/edit_lock.h"
#include "core/hooks.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "platform/tables/lock.h"
#include "ui/windows/progress.h"

#include <algorithm>
#include <chrono>
#include <map>

namespace tavelorn {
namespace {

/// Others post while the run goes on; a line is rarely held longer than a save takes.
constexpr std::chrono::seconds lockPatience{60};

/// From this settlement date on, the period is that of the tax date, which every line then carries.
const Date taxDateLaw(2011, 3, 31);

/// A settlement line: which lines it gathers, by the journal's document key.
struct SettlementKey {
    QString account;
    DocumentNumber openItem;
    bool debit = false;
    QString vatCode;

    bool operator==(const SettlementKey&) const = default;
};

/// The reversing line of a settled line, on its own account against its side, and its transfer line on
/// the target account on its side.
SettlementKey reversingOf(const Record& line, const DocumentNumber& document) {
    return {line[uckohb::ucetno], document, !line[uckohb::ucstr], line[uckohb::odkazc]};
}

SettlementKey transferOf(const Record& line, const QString& target) {
    return {target, {}, line[uckohb::ucstr], line[uckohb::odkazc]};
}

bool seekGroup(Cursor& keyed, const DocumentNumber& document, const SettlementKey& group) {
    return keyed.seek(document, dphpricina, group.account, group.openItem, QString(group.debit ? "T" : "F"),
                      group.vatCode, QString(), QString());
}

Lock lockLine(Cursor& lines) {
    Lock held = Lock::row(lines, lockPatience);
    if (!held)
        throw Error("Zápis " + lines[uckohb::ident] + " deníku drží jiný uživatel.");
    return held;
}

/// Settlement lines are appended empty before the transaction that first fills them.
void appendGroup(Cursor& keyed, const Unit& books, const DocumentNumber& document, const SettlementKey& group,
                 Date settledOn) {
    if (seekGroup(keyed, document, group))
        return;
    Record line = keyed.newRecord();
    line.set(uckohb::doklad, document)
        .set(uckohb::pricina, dphpricina)
        .set(uckohb::ucetno, group.account)
        .set(uckohb::ucstr, group.debit)
        .set(uckohb::datum, settledOn)
        .set(uckohb::saldo, group.openItem)
        .set(uckohb::odkazc, group.vatCode)
        .set(uckohb::prkod, udprkod);
    stampCreated(line);
    keyed.insert(line, WriteContext(books));
}

/// The line's amounts, taken `sign` times into the group's line where it exists.
void addToGroup(Cursor& keyed, const Unit& books, const DocumentNumber& document, const SettlementKey& group,
                const Record& line, int sign) {
    if (!seekGroup(keyed, document, group))
        return;
    const Lock held = lockLine(keyed);
    keyed.modify(
        [&](Record& row) {
            row.add(uckohb::castka, sign * line[uckohb::castka]);
            row.add(uckohb::dcastka, sign * line[uckohb::castka]);
            row.add(uckohb::odkazn, sign * line[uckohb::odkazn]);
        },
        WriteContext(books));
}

/// The lines on the VAT accounts whose open item is `openItem` and that pass the test, in the order in
/// which they were stored.
std::vector<RecordNumber> linesOf(const Unit& books, const QStringList& accounts,
                                  const DocumentNumber& openItem, const RowTest& test) {
    std::vector<RecordNumber> found;
    Cursor lines = books.open(uckohb::table, "saldono");
    for (const QString& account : accounts) {
        for (const Record& line : lines.startingWith(account, openItem)) {
            if (test(line))
                found.push_back(lines.recordNumber());
        }
    }
    std::ranges::sort(found);
    return found;
}

/// Lines are dated in transactions of this many, which an interruption leaves whole or undone.
constexpr int datedAtOnce = 500;

/// Where its header exists, a received invoice's line is taxed at the invoice's issue date; any other at
/// its posting date. Cancelled lines get theirs too, as they would have it if revived by hand.
void fillTaxDates(const Unit& books, const QStringList& accounts) {
    std::vector<std::pair<RecordNumber, Date>> undated;
    std::map<QString, std::optional<Unit>> units;
    Cursor lines = books.open(uckohb::table, "saldono");
    for (const QString& account : accounts) {
        for (const Record& line : lines.startingWith(account, DocumentNumber())) {
            if (!line[uckohb::odkazd].isEmpty())
                continue;
            Date taxed = line[uckohb::datum];
            const DocumentNumber document = line[uckohb::doklad];
            if (document.text().startsWith("FP")) {
                const auto [unit, added] = units.try_emplace(document.text().left(4));
                if (added)
                    unit->second = Unit::of(books.firm(), document);
                if (unit->second) {
                    Cursor header = openHeaders(*unit->second);
                    if (header.seek(document))
                        taxed = header[sypohb::vystdat];
                }
            }
            undated.emplace_back(lines.recordNumber(), taxed);
        }
    }
    Cursor byNumber = books.open(uckohb::table);
    for (std::size_t first = 0; first < undated.size(); first += datedAtOnce) {
        GuardedTransaction transaction(books.firm(), OnDisk::Later);
        for (std::size_t at = first; at < std::min(undated.size(), first + datedAtOnce); ++at) {
            if (byNumber.goTo(undated[at].first) && byNumber[uckohb::odkazd].isEmpty())
                byNumber.update({{uckohb::odkazd, undated[at].second}}, WriteContext(books));
        }
        transaction.commit();
    }
}

/// The day by which a line falls into the period.
std::function<Date(const Record&)> selectionDate(const Unit& books, Date settledOn) {
    if (settledOn >= taxDateLaw || books.firm().comment().contains("PHODKAZD"))
        return [](const Record& line) { return line[uckohb::odkazd]; };
    return [](const Record& line) { return line[uckohb::datum]; };
}

/// The unit's accounting set, whose journal the settlement works in.
Unit booksOf(const Unit& target) {
    return Unit(target.firm(), {.accounting = target.row()[syjedn::ucno]});
}

Decimal rateOf(const Unit& target, const QString& currency) {
    std::vector<Value> arguments{currency, session().gdatum, Decimal()};
    const UnitScope current(target);
    WObj({"SYPOHB", "KURZMN"}, arguments);
    return arguments[2].isEmpty() ? Decimal() : arguments[2].as<Decimal>();
}

} // namespace

QStringList vatAccounts(const Unit& books) {
    QStringList accounts;
    for (const Record& account : books.open(uctype::table, "ucetno").all()) {
        const QString kind = account[uctype::ucettyp];
        if (account[uctype::evid] == "PH" && (kind == "A" || kind == "P"))
            accounts << account.padded(uctype::ucetno);
    }
    return accounts;
}

Record plndoklad(const VatSettlement& settlement) {
    const Record& unit = settlement.target.row();
    Record header = openHeaders(settlement.target).newRecord();
    header.set(sypohb::ucetno, settlement.account)
        .set(sypohb::mena, unit[syjedn::mena])
        .set(sypohb::prno, unit[syjedn::prno])
        .set(sypohb::kodp, unit[syjedn::kodp])
        .set(sypohb::projekt, unit[syjedn::projekt])
        .set(sypohb::doprava, unit[syjedn::doprava])
        .set(sypohb::fob, unit[syjedn::fob])
        .set(sypohb::platba, unit[syjedn::platba])
        .set(sypohb::priorita, unit[syjedn::priorita])
        .set(sypohb::dphkod, unit[syjedn::dphkod])
        .set(sypohb::prkod, udprkod)
        .set(sypohb::ucstr, unit[syjedn::stavstr] != 0)
        .set(sypohb::skstr, unit[syjedn::skstr] == 1)
        .set(sypohb::kurzmn, rateOf(settlement.target, unit[syjedn::mena]))
        .set(sypohb::zadaval, session().gaktjmeno)
        .set(sypohb::zodpoved, session().gaktjmeno)
        .set(sypohb::vystdat, session().gdatum)
        .set(sypohb::phdat, settlement.settledOn)
        .set(sypohb::popis, udpopis);
    return header;
}

DocumentNumber insertSettlementHeader(const VatSettlement& settlement) {
    Record header = plndoklad(settlement);
    header.set(sypohb::ajmeno, session().gaktzamek);
    stampCreated(header);
    Cursor headers = openHeaders(settlement.target);
    GuardedTransaction transaction(settlement.target.firm());
    const DocumentNumber number = MainIns(headers, header, WriteContext(settlement.target))[sypohb::doklad];
    transaction.commit();
    return number;
}

int hlasdph(const VatSettlement& settlement, const DocumentNumber& document) {
    const Unit books = booksOf(settlement.target);
    const QStringList accounts = vatAccounts(books);
    if (settlement.settledOn >= taxDateLaw)
        fillTaxDates(books, accounts);
    const auto taxed = selectionDate(books, settlement.settledOn);
    const std::vector<RecordNumber> selected =
        linesOf(books, accounts, DocumentNumber(), [&](const Record& line) {
            const Date day = taxed(line);
            return settlement.from <= day && day <= settlement.to;
        });
    if (selected.empty()) {
        Chyba("SYSEST", 9);
        return 0;
    }

    sybott progress("Zpracovávám hlášení DPH", int(selected.size()));
    Cursor lines = books.open(uckohb::table);
    Cursor keyed = books.open(uckohb::table, "doklad");
    const auto open = [&] { return lines[uckohb::saldo].isEmpty() && !lines[uckohb::zruseno]; };
    for (const RecordNumber at : selected) {
        if (lines.goTo(at) && !lines[uckohb::zruseno]) {
            const Lock held = lockLine(lines);
            if (open()) {
                const SettlementKey reversing = reversingOf(lines.record(), document),
                                    transfer = transferOf(lines.record(), settlement.account);
                appendGroup(keyed, books, document, reversing, settlement.settledOn);
                appendGroup(keyed, books, document, transfer, settlement.settledOn);
                GuardedTransaction transaction(books.firm(), OnDisk::Later);
                lines.refresh();
                // As it is now, in the transaction, which no other writer shares.
                const Record line = lines.record();
                if (open() && reversingOf(line, document) == reversing) {
                    addToGroup(keyed, books, document, reversing, line, 1);
                    addToGroup(keyed, books, document, transfer, line, 1);
                    lines.update({{uckohb::saldo, document}}, WriteContext(books));
                    transaction.commit();
                }
            }
        }
        progress.advance();
    }
    waitForDisk(books.firm());
    return int(selected.size());
}

int zrusdph(const Unit& target, const DocumentNumber& document) {
    Cursor headers = openHeaders(target);
    if (!headers.seek(document))
        throw Error("Doklad " + document.text() + " neexistuje.");
    const QString account = headers[sypohb::ucetno];
    const Unit books = booksOf(target);
    // A cancelled line carries its open item in lower case, and so is never among them.
    const std::vector<RecordNumber> selected =
        linesOf(books, vatAccounts(books), document, [](const Record&) { return true; });
    if (selected.empty()) {
        Chyba("SYSEST", 9);
        return 0;
    }

    sybott progress("Ruší se hlášení DPH", int(selected.size()));
    Cursor lines = books.open(uckohb::table);
    Cursor keyed = books.open(uckohb::table, "doklad");
    // The document's own reversing lines come after the lines that they reverse, and are taken back as
    // those are: by then they hold only what the lines changed since did not take back.
    for (const RecordNumber at : selected) {
        if (lines.goTo(at)) {
            const Lock held = lockLine(lines);
            GuardedTransaction transaction(books.firm(), OnDisk::Later);
            lines.refresh();
            if (lines[uckohb::saldo] == document) {
                const Record line = lines.record();
                addToGroup(keyed, books, document, reversingOf(line, document), line, -1);
                addToGroup(keyed, books, document, transferOf(line, account), line, -1);
                lines.update({{uckohb::saldo, DocumentNumber()}}, WriteContext(books));
                transaction.commit();
            }
        }
        progress.advance();
    }
    waitForDisk(books.firm());
    return int(selected.size());
}

} // namespace tavelorn
