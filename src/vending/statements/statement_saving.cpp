#include "vending/statements/statement_lines.h"

#include "core/access/edit_lock.h"
#include "documents/fields/header/header_context.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/document_save.h"
#include "documents/saving/item_kind.h"
#include "handles/obprtn.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/szcisl.h"
#include "pricing/lines/line_defaults.h"
#include "rules/stock/requests.h"
#include "stock/internal/internal_document.h"
#include "stock/transfers/transfer.h"
#include "ui/controls/statement_cells.h"

namespace tavelorn {
namespace {

using namespace statement_lines;

/// One item of a line's document: what the line issues of a code and what its twin distributes of it.
struct Entry {
    QString kod;
    Decimal mnoz;
    Decimal distmnoz;
};

std::vector<Entry> entriesOf(const Record& line, const std::optional<Record>& twin) {
    std::vector<Entry> entries;
    for (int slot = 1; slot <= statementSlots; ++slot) {
        const QString kod = lineText(line, kodField(slot)).trimmed();
        const Decimal mnoz = line.value(mnozField(slot)).as<Decimal>();
        const QString twinKod = twin ? lineText(*twin, kodField(slot)).trimmed() : QString();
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

/// A negative quantity of a machine's line is goods taken out of the machine back into the car: a receipt of
/// the document, which a transfer never has.
bool comesBack(const EditedDocument& document, const Entry& entry) {
    return document.itemKind() != ItemKind::Request && entry.mnoz < 0;
}

Decimal abs(Decimal quantity) {
    return quantity < 0 ? -quantity : quantity;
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
              {skuchb::lokace, lineText(line, "ZLOKACE")},
              {skuchb::skstr, comesBack(document, entry)},
              {skuchb::ucstr, PLNUCSTR(unit, false)},
              {skuchb::dphkod, header[sypohb::dphkod].isEmpty() ? QString(cards[skcisl::dphprod])
                                                                : QString(header[sypohb::dphkod])},
              {skuchb::prkod, header[sypohb::prkod]},
              {skuchb::prno, isTransfer ? lineText(line, "DOLOKACE") : QString(header[sypohb::prno])},
              {skuchb::datum, header[sypohb::phdat]},
              {skuchb::datusk, header[sypohb::phdat]},
              {skuchb::mnoz, abs(entry.mnoz)}});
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
    // Of a transfer only the issues: the save keeps each one's paired receipt in step with it.
    const bool isTransfer = document.itemKind() == ItemKind::Request;
    for (bool more = items.top(); more; more = items.next()) {
        if (!(isTransfer && items[skpzhb::skstr]))
            keys.push_back(items.record().value(document.itemKey().name()).text());
    }
    std::size_t next = 0;
    for (const Entry& entry : entries) {
        if (next < keys.size() && document.seekItem(keys[next]) &&
            QString(items[skuchb::kod]).trimmed() == entry.kod &&
            bool(items[skuchb::skstr]) == comesBack(document, entry)) {
            Record row = items.record();
            row.set(skuchb::mnoz, abs(entry.mnoz));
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
    const DocumentNumber saved(lineText(line, "ULOZENO"));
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
    header.set({{sypohb::exdoklad, DocumentNumber(lineText(line, "DOKLAD"))},
                {sypohb::popis, lineText(line, "POPIS")},
                {sypohb::zlokace, lineText(line, "ZLOKACE")}});
    const Date date = line.value("DATUM").as<Date>();
    if (!date.isEmpty())
        header.set({{sypohb::phdat, date}, {sypohb::vystdat, date}});
    if (document.itemKind() == ItemKind::Request) {
        header.set(sypohb::dolokace, lineText(line, "DOLOKACE"));
        return;
    }
    // The customer at whose premises the machine stands, by name as the statement document shows it.
    const std::optional<Record> customer =
        partnerCard(document.unit(), document.unit().partnerUnit(), lineText(line, "PRKOD").trimmed());
    header.set({{sypohb::vcislo, lineText(line, "AUTOMAT")},
                {sypohb::prno, document.unit().partnerUnit()},
                {sypohb::prkod, lineText(line, "PRKOD")},
                {sypohb::nazev, customer ? QString((*customer)[obprtn::nazev]) : QString()},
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

/// Saves one line, with its twin.
LineSave saveLine(const Unit& unit, const Record& line, const std::optional<Record>& twin) {
    // A stored document is edited under its lock, as in its own window, so that two users never write it at
    // once.
    std::optional<EditHold> lock;
    if (const QString stored = lineText(line, "ULOZENO"); !stored.trimmed().isEmpty()) {
        lock.emplace(openHeaders(unit), KeyPieces{DocumentNumber(stored)});
        if (!lock->held())
            return {};
    }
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

/// Whether a saved document holds the line's number already.
bool isTaken(const StatementUnits& units, const QString& doklad) {
    const Unit& unit = isTransfer(doklad) ? units.transfers : units.statements;
    for (const Record& header : unit.open(sypohb::table, "exdoklad").startingWith(DocumentNumber(doklad))) {
        if (isLineOf(header, unit, doklad.left(4)))
            return true;
    }
    return false;
}

/// A new line whose number another user has saved meanwhile, in a statement that both had open, takes the
/// first position that neither the documents nor the lines have, and its twin with it. The lines for which
/// the statement has no position left are returned; they cannot be saved.
QStringList renumberTaken(const StatementUnits& units, Cursor& lines, std::vector<Record>& all) {
    QStringList full;
    for (Record& line : all) {
        const QString doklad = lineText(line, "DOKLAD");
        if (doklad.startsWith(twin) || !lineText(line, "ULOZENO").trimmed().isEmpty() ||
            !isTaken(units, doklad))
            continue;
        const auto used = [&](int position) {
            for (const QString& kind : {loading, goodsBack, machine, components, twin}) {
                const QString number =
                    kind + doklad.mid(4, 6) + QString::number(position).rightJustified(2, '0');
                if (std::ranges::any_of(
                        all, [&](const Record& row) { return lineText(row, "DOKLAD") == number; }) ||
                    (kind != twin && isTaken(units, number)))
                    return true;
            }
            return false;
        };
        int position = 1;
        while (position <= lastPosition && used(position))
            ++position;
        if (position > lastPosition) {
            full << doklad;
            continue;
        }
        const QString renumbered = doklad.left(10) + QString::number(position).rightJustified(2, '0');
        for (Record& row : all) {
            const QString old = lineText(row, "DOKLAD");
            if (old != doklad && old != pairOf(doklad))
                continue;
            const QString number = old == doklad ? renumbered : pairOf(renumbered);
            Cursor edited = lines.clone();
            if (edited.locate([&](const Record& stored) { return lineText(stored, "DOKLAD") == old; }))
                edited.update({Change::named("DOKLAD", number)});
            row.set(Changes{Change::named("DOKLAD", number)});
        }
    }
    return full;
}

/// The machine's register keeps the counter of its latest visit: a statement older than the reading that it
/// holds leaves it alone.
void recordReading(const Record& line) {
    const QString serial = lineText(line, "AUTOMAT").trimmed();
    const Date date = line.value("DATUM").as<Date>();
    if (serial.isEmpty() || date.isEmpty())
        return;
    Cursor machines = Unit(session().firm(), "SZ", "01").open(szcisl::table, "vcislo");
    if (!machines.seek(serial))
        return;
    const Date read = machines[szcisl::infdat];
    if (!read.isEmpty() && read > date)
        return;
    machines.update({{szcisl::infdat, date}, {szcisl::pocitadlo, line.value("POCITADLO").as<Decimal>()}});
}

} // namespace

StatementSave saveStatement(const StatementUnits& units, Cursor& lines) {
    StatementSave result;
    std::vector<Record> all = lines.clone().all().records();
    const QStringList full = renumberTaken(units, lines, all);
    const auto find = [&](const QString& doklad) -> std::optional<Record> {
        for (const Record& line : all) {
            if (lineText(line, "DOKLAD") == doklad)
                return line;
        }
        return std::nullopt;
    };
    for (const Record& line : all) {
        const QString doklad = lineText(line, "DOKLAD");
        if (doklad.startsWith(twin))
            continue; // it is saved with its machine's line
        const std::optional<Record> pair = doklad.startsWith(machine) ? find(pairOf(doklad)) : std::nullopt;
        if (!line.value("ZMENA").as<bool>() && !(pair && pair->value("ZMENA").as<bool>()))
            continue;
        const Unit& unit = isTransfer(doklad) ? units.transfers : units.statements;
        // A transfer that takes nothing is no document.
        if (isTransfer(doklad) && lineText(line, "ULOZENO").trimmed().isEmpty() &&
            entriesOf(line, std::nullopt).empty())
            continue;
        if (full.contains(doklad)) {
            result.failed << doklad;
            continue;
        }
        const LineSave saved = saveLine(unit, line, pair);
        if (saved.complete)
            ++result.saved;
        else
            result.failed << doklad;
        if (saved.number.isEmpty())
            continue;
        // The line knows its document before the counter is written, and is changed until it is: a save
        // again after a counter that failed goes on with the same document, rather than storing the visit
        // twice.
        const auto mark = [&](bool changed) {
            for (const QString& number : {doklad, pairOf(doklad)}) {
                Cursor edited = lines.clone();
                if (!number.isEmpty() &&
                    edited.locate([&](const Record& row) { return lineText(row, "DOKLAD") == number; }))
                    edited.update(
                        {Change::named("ULOZENO", saved.number.text()), Change::named("ZMENA", changed)});
            }
        };
        mark(true);
        if (doklad.startsWith(machine))
            recordReading(line);
        mark(!saved.complete);
    }
    return result;
}

} // namespace tavelorn
