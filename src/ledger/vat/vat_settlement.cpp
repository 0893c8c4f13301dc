#include "ledger/vat/vat_settlement.h"

#include "core/access/edit_lock.h"
#include "core/hooks.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "documents/posting/ledger_lines.h"
#include "documents/posting/run_document.h"
#include "documents/saving/item_kind.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/uckohb.h"
#include "handles/uctype.h"
#include "platform/tables/lock.h"
#include "ui/windows/progress.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <span>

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

/// The writes of a run, which share the units that their rules look up.
WriteContext runWrites(const Unit& books) {
    WriteContext writes(books);
    writes.knownUnits = std::make_shared<KnownUnits>();
    return writes;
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

/// For lines that the write which follows reads as they are then.
Lock lockLines(Cursor& lines, std::span<const RecordNumber> numbers) {
    RecordNumber refused = 0;
    Lock held = Lock::rows(lines, numbers, lockPatience, &refused);
    if (!held)
        throw Error(QString("Zápis číslo %1 deníku drží jiný uživatel.").arg(refused));
    return held;
}

/// Settlement lines are appended empty, in the transaction that first fills them, so that an interruption
/// leaves none of them behind empty.
void appendGroup(Cursor& keyed, const WriteContext& writes, const DocumentNumber& document,
                 const SettlementKey& group, Date settledOn) {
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
    keyed.insert(line, writes);
}

/// What lines give one settlement line: their amounts, which it takes in home currency, and their bases.
struct GroupAmounts {
    SettlementKey group;
    Decimal amount;
    Decimal base;

    void add(Decimal lineAmount, Decimal lineBase) {
        amount += lineAmount;
        base += lineBase;
    }

    void add(const Record& line, int sign) {
        if (sign < 0) {
            amount -= line[uckohb::castka];
            base -= line[uckohb::odkazn];
        } else {
            amount += line[uckohb::castka];
            base += line[uckohb::odkazn];
        }
    }
};

/// The lines of one account, side and VAT code, which give their amounts to the same two settlement lines:
/// summed once for both.
struct LineKind {
    QString account;
    bool debit = false;
    QString vatCode;
    Decimal amount;
    Decimal base;

    bool holds(const Record& line) const {
        return line[uckohb::ucstr] == debit && line[uckohb::ucetno] == account &&
               line[uckohb::odkazc] == vatCode;
    }
};

/// The kind of the line among those met so far, added when it is new.
LineKind& kindOf(std::vector<LineKind>& kinds, const Record& line) {
    const auto known = std::ranges::find_if(kinds, [&](const LineKind& kind) { return kind.holds(line); });
    if (known != kinds.end())
        return *known;
    return kinds.emplace_back(LineKind{line[uckohb::ucetno], line[uckohb::ucstr], line[uckohb::odkazc]});
}

/// Adds the amounts to the group's line where it exists.
void addToGroup(Cursor& keyed, const WriteContext& writes, const DocumentNumber& document,
                const GroupAmounts& sum) {
    if (!seekGroup(keyed, document, sum.group))
        return;
    const Lock held = lockLine(keyed);
    keyed.modify(
        [&](Record& row) {
            row.add(uckohb::castka, sum.amount);
            row.add(uckohb::dcastka, sum.amount);
            row.add(uckohb::odkazn, sum.base);
        },
        writes);
}

/// Adds the sums of a chunk to their settlement lines by one write of the set, so that the settlement's
/// header takes them as one change rather than one for each line.
void addToGroups(Cursor& keyed, const WriteContext& writes, const DocumentNumber& document,
                 const std::vector<GroupAmounts>& sums) {
    std::vector<Lock> held;
    std::vector<RecordNumber> numbers;
    for (const GroupAmounts& sum : sums) {
        if ((!sum.amount.isZero() || !sum.base.isZero()) && seekGroup(keyed, document, sum.group)) {
            held.push_back(lockLine(keyed));
            numbers.push_back(keyed.recordNumber());
        }
    }
    keyed.updateRows(
        numbers,
        [&](Record& row) {
            const SettlementKey group{row[uckohb::ucetno], row[uckohb::saldo], row[uckohb::ucstr],
                                      row[uckohb::odkazc]};
            const auto sum = std::ranges::find(sums, group, &GroupAmounts::group);
            if (sum == sums.end())
                return false;
            row.add(uckohb::castka, sum->amount);
            row.add(uckohb::dcastka, sum->amount);
            row.add(uckohb::odkazn, sum->base);
            return true;
        },
        writes);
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

/// A line as the run found it, and the tax date that it is to get where it has none.
struct FoundLine {
    StoredRow line;
    Date taxDate;
};

/// Where its header exists, a received invoice's line is taxed at the invoice's issue date; any other at
/// its posting date. Cancelled lines get theirs too, as they would have it if revived by hand.
void dateLines(const Unit& books, const std::vector<FoundLine>& undated) {
    Cursor byNumber = books.open(uckohb::table);
    // A tax date moves no sum, so the rules have nothing to do for it: passing them by makes the dating of
    // a quarter's lines cost little more than reading them.
    WriteContext writes(books);
    writes.replica = true;
    for (std::size_t first = 0; first < undated.size(); first += datedAtOnce) {
        std::map<Date, std::vector<RecordNumber>> byDate;
        for (std::size_t at = first; at < std::min(undated.size(), first + datedAtOnce); ++at)
            byDate[undated[at].taxDate].push_back(undated[at].line.number);
        GuardedTransaction transaction(books.firm(), OnDisk::Later);
        for (const auto& [date, numbers] : byDate)
            byNumber.updateRows(
                numbers, {{uckohb::odkazd, date}},
                [](const Record& line) { return line[uckohb::odkazd].isEmpty(); }, writes);
        transaction.commit();
    }
}

/// Whether a line falls into the period by its tax date, rather than by its posting date.
bool selectsByTaxDate(const Unit& books, Date settledOn) {
    return settledOn >= taxDateLaw || books.firm().comment().contains("PHODKAZD");
}

/// The unit's accounting set, whose journal the settlement works in.
Unit booksOf(const Unit& target) {
    return Unit(target.firm(), {.accounting = target.row()[syjedn::ucno]});
}

/// The open lines of the period, in the order in which they were stored, cancelled ones too, found in one
/// walk that also dates the other lines that have no tax date yet, when the settlement goes by it. The
/// lines found carry the tax date that they are to get.
std::vector<FoundLine> selectLines(const Unit& books, const VatSettlement& settlement) {
    const bool dates = settlement.settledOn >= taxDateLaw;
    const bool byTaxDate = selectsByTaxDate(books, settlement.settledOn);
    std::vector<FoundLine> undated;
    std::vector<FoundLine> selected;
    UnitsOfDocuments units;
    Cursor lines = books.open(uckohb::table, "saldono");
    for (const QString& account : vatAccounts(books)) {
        for (const Record& line : lines.startingWith(account, DocumentNumber())) {
            const bool isUndated = dates && line[uckohb::odkazd].isEmpty();
            FoundLine found{{.number = lines.recordNumber(), .record = line},
                            isUndated ? taxDateOf(books, line, units) : line[uckohb::odkazd]};
            const Date day = byTaxDate ? found.taxDate : line[uckohb::datum];
            // A line of the period gets its tax date with its settlement mark, by the same write; a cancelled
            // one is never settled, so it is dated as the lines outside the period are.
            const bool inPeriod = settlement.from <= day && day <= settlement.to;
            if (isUndated && (!inPeriod || line[uckohb::zruseno]))
                undated.push_back(found);
            if (inPeriod)
                selected.push_back(std::move(found));
        }
    }
    dateLines(books, undated);
    std::ranges::sort(selected, {}, [](const FoundLine& found) { return found.line.number; });
    return selected;
}

/// Settles the lines of a period a chunk at a time. Every settlement line is written once in a chunk, with
/// the sums of the chunk's lines, so that an interruption leaves the document holding exactly what the
/// lines that carry its number give it.
class SettlementRun {
public:
    SettlementRun(const Unit& books, const VatSettlement& settlement, const DocumentNumber& document)
        : books_(books), settlement_(settlement), document_(document), writes_(runWrites(books)),
          lines_(books.open(uckohb::table)), keyed_(books.open(uckohb::table, "doklad")),
          seen_(journalVersion()) {}

    void settle(std::span<const FoundLine> chunk) {
        std::vector<FoundLine> locked;
        std::vector<RecordNumber> numbers;
        for (const FoundLine& found : chunk) {
            if (!found.line.record[uckohb::zruseno]) {
                locked.push_back(found);
                numbers.push_back(found.line.number);
            }
        }
        if (locked.empty())
            return;
        // Held from before the settlement lines are looked up until the chunk is written.
        const Lock held = lockLines(lines_, numbers);
        GuardedTransaction transaction(books_.firm(), OnDisk::Later);
        // No other writer shares the transaction, so the lines as they were selected are as they are stored,
        // unless another writer has written the journal since this run last did: then they are read again.
        // The write then need not read a quarter's lines a second time.
        if (othersWrote())
            readAgain(locked);
        std::vector<StoredRow> open;
        std::vector<GroupAmounts> sums;
        std::vector<LineKind> kinds;
        QHash<QString, Date> taxDates; // by IDENT
        taxDates.reserve(qsizetype(locked.size()));
        open.reserve(locked.size());
        for (const auto& [line, taxDate] : locked) {
            open.push_back(line);
            taxDates.insert(line.record[uckohb::ident], taxDate);
            const std::size_t known = kinds.size();
            kindOf(kinds, line.record);
            if (kinds.size() == known) // a kind met before has its settlement lines
                continue;
            for (const SettlementKey& group : groupsOf(kinds.back()))
                if (!find(sums, group)) {
                    appendGroup(keyed_, writes_, document_, group, settlement_.settledOn);
                    sums.push_back({group});
                }
        }
        const std::vector<Record> settled = lines_.updateRows(
            open,
            [&](Record& line) {
                if (!isOpen(line))
                    return false;
                line.set(uckohb::saldo, document_);
                if (line[uckohb::odkazd].isEmpty())
                    line.set(uckohb::odkazd, taxDates.value(line[uckohb::ident]));
                return true;
            },
            writes_);
        for (const Record& line : settled) {
            LineKind& kind = kindOf(kinds, line);
            kind.amount += line[uckohb::castka];
            kind.base += line[uckohb::odkazn];
        }
        for (const LineKind& kind : kinds) {
            for (const SettlementKey& group : groupsOf(kind))
                find(sums, group)->add(kind.amount, kind.base);
        }
        addToGroups(keyed_, writes_, document_, sums);
        transaction.commit();
        seen_ = journalVersion();
    }

private:
    static bool isOpen(const Record& line) { return line[uckohb::saldo].isEmpty() && !line[uckohb::zruseno]; }

    std::uint64_t journalVersion() const {
        Store& store = books_.firm().store();
        store.catchUp();
        return store.version(lines_.tableName());
    }
    /// Whether anybody but this run has written the journal since the run last did.
    bool othersWrote() const { return journalVersion() != seen_; }

    /// The lines as they are now, once locked; a line settled or cancelled meanwhile is left to whoever did
    /// it.
    void readAgain(std::vector<FoundLine>& found) {
        std::erase_if(found, [&](FoundLine& each) {
            if (!lines_.goTo(each.line.number) || !isOpen(lines_.record()))
                return true;
            each.line.record = lines_.record();
            return false;
        });
    }

    std::array<SettlementKey, 2> groupsOf(const LineKind& kind) const {
        return {SettlementKey{kind.account, document_, !kind.debit, kind.vatCode},
                SettlementKey{settlement_.account, {}, kind.debit, kind.vatCode}};
    }

    static GroupAmounts* find(std::vector<GroupAmounts>& sums, const SettlementKey& group) {
        const auto sum =
            std::ranges::find_if(sums, [&](const GroupAmounts& each) { return each.group == group; });
        return sum == sums.end() ? nullptr : &*sum;
    }

    const Unit& books_;
    const VatSettlement& settlement_;
    const DocumentNumber& document_;
    const WriteContext writes_;
    Cursor lines_;
    Cursor keyed_;
    /// The journal's version after this run's last write, taken right after the lines were selected.
    std::uint64_t seen_;
};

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
    Record header = runDocumentHeader(settlement.target, settlement.settledOn);
    header.set(sypohb::ucetno, settlement.account).set(sypohb::prkod, udprkod).set(sypohb::popis, udpopis);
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
    const std::vector<FoundLine> selected = selectLines(books, settlement);
    if (selected.empty()) {
        Chyba("SYSEST", 9);
        return 0;
    }

    sybott progress("Zpracovávám hlášení DPH", int(selected.size()));
    SettlementRun run(books, settlement, document);
    const std::size_t atOnce = std::max(1, settlement.linesAtOnce);
    for (std::size_t first = 0; first < selected.size(); first += atOnce) {
        const std::size_t count = std::min(atOnce, selected.size() - first);
        run.settle(std::span(selected).subspan(first, count));
        progress.advance(int(count));
    }
    waitForDisk(books.firm());
    return int(selected.size());
}

SettledVat settledBy(const Unit& target, const DocumentNumber& document) {
    Cursor headers = openHeaders(target);
    if (!headers.seek(document))
        throw Error("Doklad " + document.text() + " neexistuje.");
    const QString account = QString(headers[sypohb::ucetno]).trimmed();
    const Unit books = booksOf(target);
    SettledVat settled;
    settled.lines = int(linesOf(books, vatAccounts(books), document, [](const Record& line) {
                            return line[uckohb::pricina] != dphpricina;
                        }).size());
    for (const Record& line : books.open(uckohb::table, "doklad").startingWith(document, dphpricina)) {
        if (QString(line[uckohb::ucetno]).trimmed() == account)
            settled.balance += line[uckohb::ucstr] ? line[uckohb::castka] : -line[uckohb::castka];
    }
    return settled;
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
    const WriteContext writes = runWrites(books);
    // The document's own reversing lines come after the lines that they reverse, and are taken back as
    // those are: by then they hold only what the lines changed since did not take back.
    for (const RecordNumber at : selected) {
        if (lines.goTo(at)) {
            const Lock held = lockLine(lines);
            GuardedTransaction transaction(books.firm(), OnDisk::Later);
            lines.refresh();
            if (lines[uckohb::saldo] == document) {
                const Record line = lines.record();
                for (const SettlementKey& group : {reversingOf(line, document), transferOf(line, account)}) {
                    GroupAmounts taken{group};
                    taken.add(line, -1);
                    addToGroup(keyed, writes, document, taken);
                }
                lines.update({{uckohb::saldo, DocumentNumber()}}, writes);
                transaction.commit();
            }
        }
        progress.advance();
    }
    waitForDisk(books.firm());
    return int(selected.size());
}

} // namespace tavelorn
