#include "vending/statements/statement_lines.h"

#include "core/access/edit_lock.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/document_save.h"
#include "documents/saving/item_kind.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/szcisl.h"
#include "platform/tables/database.h"
#include "pricing/lines/line_defaults.h"
#include "rules/stock/requests.h"
#include "stock/internal/internal_document.h"
#include "stock/transfers/transfer.h"
#include "ui/controls/statement_cells.h"

namespace tavelorn {
namespace {

using namespace statement_lines;

QString kodField(int slot) {
    return QString("KOD%1").arg(slot);
}
QString mnozField(int slot) {
    return QString("MNOZ%1").arg(slot);
}

QString text(const Record& line, const QString& field) {
    return line.value(field).text();
}

/// Is the number of the line, and not some document of another installation that kept its own number there.
bool isLineOf(const Record& header, const Unit& unit, const QString& kind) {
    const DocumentNumber number = header[sypohb::doklad];
    return number.module() == unit.module() && number.unit() == unit.number() &&
           DocumentNumber(header[sypohb::exdoklad]).text().startsWith(kind);
}

std::vector<Record> headersOf(const Unit& unit, const QString& kind, const QString& statement) {
    std::vector<Record> found;
    for (const Record& header : unit.open(sypohb::table, "exdoklad").startingWith(Prefix{kind + statement})) {
        if (isLineOf(header, unit, kind))
            found.push_back(header);
    }
    return found;
}

/// The live items of a stored document; of a transfer only the issues, whose receipts the save keeps.
std::vector<Record> itemsOf(const Unit& unit, const DocumentNumber& document) {
    std::vector<Record> items;
    const ItemKind kind = itemKindOf(unit);
    for (const Record& item : openItems(unit, kind).startingWith(document)) {
        if (!item.value("ZRUSENO").as<bool>() && !(kind == ItemKind::Request && item[skpzhb::skstr]))
            items.push_back(item);
    }
    return items;
}

bool isVendoMachine(const QString& serial) {
    Cursor machines = Unit(session().firm(), "SZ", "01").open(szcisl::table, "vcislo");
    return machines.seek(serial) && machines[szcisl::popis].contains("VENDO", Qt::CaseInsensitive);
}

/// The counter of the machine's statement before this one, or its register's when there is none.
Decimal previousCounter(const Unit& unit, const Record& header) {
    Cursor history = unit.open(sypohb::table, "vcislo");
    Decimal counter;
    bool found = false;
    for (const Record& older : history.startingWith(header[sypohb::vcislo])) {
        const DocumentNumber number = older[sypohb::doklad];
        if (number == DocumentNumber(header[sypohb::doklad]))
            break;
        if (number.module() == unit.module() && number.unit() == unit.number()) {
            counter = older[sypohb::vypno];
            found = true;
        }
    }
    if (found)
        return counter;
    Cursor machines = Unit(session().firm(), "SZ", "01").open(szcisl::table, "vcislo");
    return machines.seek(header[sypohb::vcislo]) ? Decimal(machines[szcisl::pocitadlo]) : Decimal();
}

Changes lineOf(const Record& header) {
    return {Change::named("DOKLAD", DocumentNumber(header[sypohb::exdoklad]).text()),
            Change::named("ULOZENO", DocumentNumber(header[sypohb::doklad]).text()),
            Change::named("PRKOD", header[sypohb::prkod]),
            Change::named("POPIS", header[sypohb::popis]),
            Change::named("DATUM", header[sypohb::phdat]),
            Change::named("ZLOKACE", header[sypohb::zlokace]),
            Change::named("DOLOKACE", header[sypohb::dolokace])};
}

void loadMachine(const Unit& unit, const Record& header, Cursor& lines) {
    Changes line = lineOf(header);
    line.insert(line.end(), {Change::named("AUTOMAT", header[sypohb::vcislo]),
                             Change::named("PREDPOC", previousCounter(unit, header)),
                             Change::named("POCITADLO", header[sypohb::vypno]),
                             Change::named("TESTIMP", Decimal(header[sypohb::lident])),
                             Change::named("ZETONY", header[sypohb::porident]),
                             Change::named("TRZBA", header[sypohb::fdevcastka]),
                             Change::named("PLNENI", header[sypohb::plneni])});
    Changes twin = line;
    bool distributed = false;
    int slot = 0;
    for (const Record& item : itemsOf(unit, header[sypohb::doklad])) {
        if (++slot > statementSlots)
            break;
        line.push_back(Change::named(kodField(slot), item[skuchb::kod]));
        twin.push_back(Change::named(kodField(slot), item[skuchb::kod]));
        line.push_back(Change::named(mnozField(slot), item[skuchb::mnoz]));
        twin.push_back(Change::named(mnozField(slot), item[skuchb::distmnoz]));
        distributed = distributed || !item[skuchb::distmnoz].isZero();
    }
    lines.insert(line);
    const QString number = text(lines.record(), "DOKLAD");
    if (number.startsWith(machine) && (distributed || isVendoMachine(header[sypohb::vcislo]))) {
        twin.push_back(Change::named("DOKLAD", pairOf(number)));
        lines.insert(twin);
    }
}

void loadTransfer(const Unit& unit, const Record& header, Cursor& lines) {
    Changes line = lineOf(header);
    int slot = 0;
    for (const Record& item : itemsOf(unit, header[sypohb::doklad])) {
        if (++slot > statementSlots)
            break;
        line.push_back(Change::named(kodField(slot), item[skpzhb::kod]));
        line.push_back(Change::named(mnozField(slot), item[skpzhb::mnoz]));
    }
    lines.insert(line);
}

// Saving

/// One item of a line's document: what the line issues of a code and what its twin distributes of it.
struct Entry {
    QString kod;
    Decimal mnoz;
    Decimal distmnoz;
};

std::vector<Entry> entriesOf(const Record& line, const std::optional<Record>& twin) {
    std::vector<Entry> entries;
    for (int slot = 1; slot <= statementSlots; ++slot) {
        const QString kod = text(line, kodField(slot)).trimmed();
        const Decimal mnoz = line.value(mnozField(slot)).as<Decimal>();
        const QString twinKod = twin ? text(*twin, kodField(slot)).trimmed() : QString();
        const Decimal distmnoz = twin ? twin->value(mnozField(slot)).as<Decimal>() : Decimal();
        if (!kod.isEmpty() && twinKod == kod && (!mnoz.isZero() || !distmnoz.isZero())) {
            entries.push_back({kod, mnoz, distmnoz});
            continue;
        }
        if (!kod.isEmpty() && !mnoz.isZero())
            entries.push_back({kod, mnoz, Decimal()});
        if (!twinKod.isEmpty() && !distmnoz.isZero())
            entries.push_back({twinKod, Decimal(), distmnoz});
    }
    return entries;
}

/// A new item of the document for an entry, as an item window would fill it.
Record newItem(EditedDocument& document, const Entry& entry, const Record& line) {
    const Unit& unit = document.unit();
    const Record& header = document.header();
    const bool isTransfer = document.itemKind() == ItemKind::Request;
    Cursor cards = unit.open(skcisl::table, "kod");
    cards.seek(entry.kod);
    Record item = document.items().newRecord();
    const QString key = document.nextItemKey();
    item.set(document.itemKey(), key);
    if (item.has(skpzhb::cislopz))
        item.set(skpzhb::cislopz, key);
    item.set({{skuchb::typ, "SK"},
              {skuchb::kod, entry.kod},
              {skuchb::popis, cards[skcisl::popis]},
              {skuchb::mjedn, cards[skcisl::mjedn]},
              {skuchb::lokace, text(line, "ZLOKACE")},
              {skuchb::skstr, false},
              {skuchb::ucstr, PLNUCSTR(unit, false)},
              {skuchb::dphkod, header[sypohb::dphkod].isEmpty() ? QString(cards[skcisl::dphprod])
                                                                : QString(header[sypohb::dphkod])},
              {skuchb::prkod, header[sypohb::prkod]},
              {skuchb::prno, isTransfer ? text(line, "DOLOKACE") : QString(header[sypohb::prno])},
              {skuchb::datum, header[sypohb::phdat]},
              {skuchb::datusk, header[sypohb::phdat]},
              {skuchb::mnoz, entry.mnoz}});
    if (isTransfer)
        resizeRequest(unit, item, entry.mnoz);
    else
        item.set(skuchb::distmnoz, entry.distmnoz);
    return item;
}

/// Brings the document's items to the entries: an item of the same code keeps its row and takes the new
/// quantities, any other is cancelled and the entry added anew, so that the stock follows each change.
void putEntries(EditedDocument& document, const std::vector<Entry>& entries, const Record& line) {
    Cursor& items = document.items();
    std::vector<QString> keys;
    for (bool more = items.top(); more; more = items.next())
        keys.push_back(items.record().value(document.itemKey().name()).text());
    std::size_t next = 0;
    for (const Entry& entry : entries) {
        if (next < keys.size() && document.seekItem(keys[next]) &&
            QString(items[skuchb::kod]).trimmed() == entry.kod) {
            Record row = items.record();
            row.set(skuchb::mnoz, entry.mnoz);
            if (document.itemKind() == ItemKind::Request)
                resizeRequest(document.unit(), row, entry.mnoz);
            else
                row.set(skuchb::distmnoz, entry.distmnoz);
            document.replaceItem(row);
            ++next;
            continue;
        }
        document.addItem(newItem(document, entry, line));
    }
    for (; next < keys.size(); ++next) {
        if (document.seekItem(keys[next]))
            document.replaceItem(Record(items.record()).set(skuchb::zruseno, true));
    }
}

/// The document of a line: the one it was saved as, or a new one of its unit.
std::optional<EditedDocument> documentFor(const Unit& unit, const Record& line) {
    EditedDocument document(unit);
    const DocumentNumber saved(text(line, "ULOZENO"));
    if (saved.isEmpty()) {
        nactinova(document);
        document.newCopies();
    } else {
        if (!nactidata(document, saved))
            return std::nullopt;
        document.loadCopies();
    }
    document.editace = true;
    // Goods moved inside the firm need no partner.
    document.povprkod = document.itemKind() != ItemKind::Request;
    return document;
}

void fillHeader(EditedDocument& document, const Record& line) {
    Record& header = document.header();
    header.set({{sypohb::exdoklad, DocumentNumber(text(line, "DOKLAD"))},
                {sypohb::popis, text(line, "POPIS")},
                {sypohb::zlokace, text(line, "ZLOKACE")}});
    const Date date = line.value("DATUM").as<Date>();
    if (!date.isEmpty())
        header.set({{sypohb::phdat, date}, {sypohb::vystdat, date}});
    if (document.itemKind() == ItemKind::Request) {
        header.set(sypohb::dolokace, text(line, "DOLOKACE"));
        return;
    }
    header.set({{sypohb::vcislo, text(line, "AUTOMAT")},
                {sypohb::prno, document.unit().partnerUnit()},
                {sypohb::prkod, text(line, "PRKOD")},
                {sypohb::vypno, line.value("POCITADLO").as<Decimal>()},
                {sypohb::lident, line.value("TESTIMP").as<Decimal>().toInt()},
                {sypohb::porident, line.value("ZETONY").as<Decimal>()},
                {sypohb::fdevcastka, line.value("TRZBA").as<Decimal>()},
                {sypohb::plneni, line.value("PLNENI").as<bool>()}});
}

struct LineSave {
    /// Once the header is stored, so that the next save of the line goes on with the same document.
    DocumentNumber number;
    bool complete = false;
};

/// A stored document is edited under its lock, as in its own window, so that two users never write it at
/// once.
class EditLock {
public:
    EditLock(const Unit& unit, const QString& number) : headers_(openHeaders(unit)) {
        held_ = number.trimmed().isEmpty() || (headers_.seek(DocumentNumber(number)) && ZamkniD(headers_));
        locked_ = held_ && !number.trimmed().isEmpty();
    }
    ~EditLock() {
        if (locked_)
            OdemkniD(headers_);
    }
    EditLock(const EditLock&) = delete;
    EditLock& operator=(const EditLock&) = delete;
    bool held() const { return held_; }

private:
    Cursor headers_;
    bool held_ = false;
    bool locked_ = false;
};

/// Saves one line, with its twin.
LineSave saveLine(const Unit& unit, const Record& line, const std::optional<Record>& twin) {
    const EditLock lock(unit, text(line, "ULOZENO"));
    if (!lock.held())
        return {};
    std::optional<EditedDocument> document = documentFor(unit, line);
    if (!document)
        return {};
    fillHeader(*document, line);
    putEntries(*document, entriesOf(line, twin), line);
    const DocumentSaving saving = document->itemKind() == ItemKind::Request ? spdoklad01::transferSaving()
                                                                            : iddoklad01::internalSaving();
    const SaveOutcome outcome = saving.save(*document);
    if (!outcome.saved())
        return {};
    return {document->number(), outcome.complete()};
}

} // namespace

StatementUnits StatementUnits::of(Database& firm) {
    return {Unit(firm, "ID", "02"), Unit(firm, "SP", "01")};
}

QString statementNumber(const QString& typed) {
    const QString digits = typed.trimmed();
    return digits.isEmpty() ? QString() : digits.rightJustified(6, '0').right(6);
}

QString nextStatementNumber(const StatementUnits& units) {
    int highest = 0;
    const auto scan = [&](const Unit& unit, const QString& kind) {
        for (const Record& header : unit.open(sypohb::table, "exdoklad").startingWith(Prefix{kind})) {
            if (isLineOf(header, unit, kind))
                highest =
                    std::max(highest, DocumentNumber(header[sypohb::exdoklad]).text().mid(4, 6).toInt());
        }
    };
    scan(units.transfers, transfer);
    scan(units.statements, machine);
    scan(units.statements, components);
    return statementNumber(QString::number(highest + 1));
}

Cursor makeStatementLines() {
    const auto field = &FieldDefinition::parse;
    std::vector<FieldDefinition> fields{
        field("DOKLAD", "C 12"),    field("AUTOMAT", "C 32"),     field("PRKOD", "C 10"),
        field("PREDPOC", "N 15,0"), field("POCITADLO", "N 15,0"), field("TESTIMP", "N 9,0"),
        field("ZETONY", "N 10,0"),  field("POPIS", "C 50"),       field("DATUM", "D"),
        field("TRZBA", "N 12,2"),   field("PLNENI", "L")};
    for (int slot = 1; slot <= statementSlots; ++slot)
        fields.push_back(field(kodField(slot), "C 15"));
    for (int slot = 1; slot <= statementSlots; ++slot)
        fields.push_back(field(mnozField(slot), "N 12,3"));
    fields.insert(fields.end(), {field("ZLOKACE", "C 2"), field("DOLOKACE", "C 2"), field("ULOZENO", "C 12"),
                                 field("ZMENA", "L")});
    return makeScratchTable(std::move(fields));
}

QString lineNumber(const QString& kind, const QString& statement, int position) {
    return kind + statement + QString::number(position).rightJustified(2, '0');
}

void loadStatement(const StatementUnits& units, const QString& statement, Cursor& lines,
                   const QString& source, const QString& route) {
    const std::vector<Record> transfers = headersOf(units.transfers, transfer, statement);
    for (const Record& header : transfers)
        loadTransfer(units.transfers, header, lines);
    if (transfers.empty())
        lines.insert({Change::named("DOKLAD", lineNumber(transfer, statement, 1)),
                      Change::named("DATUM", session().gdatum), Change::named("ZLOKACE", source),
                      Change::named("DOLOKACE", route)});
    std::vector<Record> machines = headersOf(units.statements, machine, statement);
    for (const Record& header : headersOf(units.statements, components, statement))
        machines.push_back(header);
    std::ranges::stable_sort(machines, {}, [](const Record& header) {
        return DocumentNumber(header[sypohb::exdoklad]).text().mid(10);
    });
    for (const Record& header : machines)
        loadMachine(units.statements, header, lines);
    lines.top();
}

namespace {

/// Whether a saved document holds the line's number already.
bool isTaken(const StatementUnits& units, const QString& doklad) {
    const Unit& unit = doklad.startsWith(transfer) ? units.transfers : units.statements;
    for (const Record& header : unit.open(sypohb::table, "exdoklad").startingWith(DocumentNumber(doklad))) {
        if (isLineOf(header, unit, doklad.left(4)))
            return true;
    }
    return false;
}

/// A new line whose number another user has saved meanwhile, in a statement that both had open, takes the
/// first position that neither the documents nor the lines have, and its twin with it.
void renumberTaken(const StatementUnits& units, Cursor& lines, std::vector<Record>& all) {
    for (Record& line : all) {
        const QString doklad = text(line, "DOKLAD");
        if (doklad.startsWith(twin) || !text(line, "ULOZENO").trimmed().isEmpty() || !isTaken(units, doklad))
            continue;
        const auto used = [&](int position) {
            for (const QString& kind : {transfer, machine, components, twin}) {
                const QString number =
                    kind + doklad.mid(4, 6) + QString::number(position).rightJustified(2, '0');
                if (std::ranges::any_of(all,
                                        [&](const Record& row) { return text(row, "DOKLAD") == number; }) ||
                    (kind != twin && isTaken(units, number)))
                    return true;
            }
            return false;
        };
        int position = 1;
        while (used(position))
            ++position;
        const QString renumbered = doklad.left(10) + QString::number(position).rightJustified(2, '0');
        for (Record& row : all) {
            const QString old = text(row, "DOKLAD");
            if (old != doklad && old != pairOf(doklad))
                continue;
            const QString number = old == doklad ? renumbered : pairOf(renumbered);
            Cursor edited = lines.clone();
            if (edited.locate([&](const Record& stored) { return text(stored, "DOKLAD") == old; }))
                edited.update({Change::named("DOKLAD", number)});
            row.set(Changes{Change::named("DOKLAD", number)});
        }
    }
}

} // namespace

StatementSave saveStatement(const StatementUnits& units, Cursor& lines) {
    StatementSave result;
    std::vector<Record> all = lines.clone().all().records();
    renumberTaken(units, lines, all);
    const auto find = [&](const QString& doklad) -> std::optional<Record> {
        for (const Record& line : all) {
            if (text(line, "DOKLAD") == doklad)
                return line;
        }
        return std::nullopt;
    };
    for (const Record& line : all) {
        const QString doklad = text(line, "DOKLAD");
        if (doklad.startsWith(twin))
            continue; // it is saved with its machine's line
        const std::optional<Record> pair = doklad.startsWith(machine) ? find(pairOf(doklad)) : std::nullopt;
        if (!line.value("ZMENA").as<bool>() && !(pair && pair->value("ZMENA").as<bool>()))
            continue;
        const Unit& unit = doklad.startsWith(transfer) ? units.transfers : units.statements;
        // A transfer that takes nothing is no document.
        if (doklad.startsWith(transfer) && text(line, "ULOZENO").trimmed().isEmpty() &&
            entriesOf(line, std::nullopt).empty())
            continue;
        const LineSave saved = saveLine(unit, line, pair);
        if (saved.complete)
            ++result.saved;
        else
            result.failed << doklad;
        if (saved.number.isEmpty())
            continue;
        for (const QString& number : {doklad, pairOf(doklad)}) {
            Cursor edited = lines.clone();
            if (!number.isEmpty() &&
                edited.locate([&](const Record& row) { return text(row, "DOKLAD") == number; }))
                edited.update(
                    {Change::named("ULOZENO", saved.number.text()), Change::named("ZMENA", !saved.complete)});
        }
    }
    return result;
}

} // namespace tavelorn
