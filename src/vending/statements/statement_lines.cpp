#include "vending/statements/statement_lines.h"

#include "documents/saving/item_kind.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/szcisl.h"
#include "platform/tables/database.h"
#include "ui/controls/statement_cells.h"

namespace tavelorn {

using namespace statement_lines;

QString kodField(int slot) {
    return QString("KOD%1").arg(slot);
}
QString mnozField(int slot) {
    return QString("MNOZ%1").arg(slot);
}

QString lineText(const Record& line, const QString& field) {
    return line.value(field).text();
}

bool isLineOf(const Record& header, const Unit& unit, const QString& kind) {
    const DocumentNumber number = header[sypohb::doklad];
    return number.module() == unit.module() && number.unit() == unit.number() &&
           DocumentNumber(header[sypohb::exdoklad]).text().startsWith(kind);
}

bool listsComponents(const Record& header) {
    return DocumentNumber(header[sypohb::exdoklad]).text().startsWith(components);
}

namespace {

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

/// The counter of the machine's statement before this one, else (when kept) the reading that the statement
/// took from the register, else the register's while its reading is older than the statement.
Decimal counterBefore(const Unit& unit, const Record& header, bool kept) {
    Cursor history = unit.open(sypohb::table, "vcislo");
    Decimal counter;
    bool found = false;
    for (const Record& older : history.startingWith(header[sypohb::vcislo])) {
        const DocumentNumber number = older[sypohb::doklad];
        if (number == DocumentNumber(header[sypohb::doklad]))
            break;
        if (number.module() == unit.module() && number.unit() == unit.number() && !listsComponents(older)) {
            counter = older[sypohb::vypno];
            found = true;
        }
    }
    if (found)
        return counter;
    if (kept && !header[sypohb::predpoc].isZero())
        return header[sypohb::predpoc];
    // The register holds the reading of the machine's latest visit, which is no previous one of this
    // statement or of a statement before it.
    Cursor machines = Unit(session().firm(), "SZ", "01").open(szcisl::table, "vcislo");
    if (!machines.seek(header[sypohb::vcislo]))
        return Decimal();
    const Date read = machines[szcisl::infdat];
    return read.isEmpty() || read < Date(header[sypohb::phdat]) ? Decimal(machines[szcisl::pocitadlo])
                                                                : Decimal();
}

} // namespace

Decimal previousCounter(const Unit& unit, const Record& header) {
    return counterBefore(unit, header, true);
}

namespace {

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
                             // What the statement kept of the register is for the takings check: once
                             // saved, the register has moved on, and the line shows no reading before it.
                             Change::named("PREDPOC", counterBefore(unit, header, false)),
                             Change::named("POCITADLO", header[sypohb::vypno]),
                             Change::named("TESTIMP", Decimal(header[sypohb::lident])),
                             Change::named("ZETONY", header[sypohb::porident]),
                             Change::named("TRZBA", header[sypohb::fdevcastka]),
                             Change::named("PLNENI", header[sypohb::ukonceno] || header[sypohb::plneni])});
    Changes twin = line;
    bool distributed = false;
    int slot = 0;
    for (const Record& item : itemsOf(unit, header[sypohb::doklad])) {
        if (++slot > statementSlots)
            break;
        line.push_back(Change::named(kodField(slot), item[skuchb::kod]));
        twin.push_back(Change::named(kodField(slot), item[skuchb::kod]));
        const Decimal issued = item[skuchb::mnoz];
        line.push_back(Change::named(mnozField(slot), item[skuchb::skstr] ? -issued : issued));
        twin.push_back(Change::named(mnozField(slot), item[skuchb::distmnoz]));
        distributed = distributed || !item[skuchb::distmnoz].isZero();
    }
    lines.insert(line);
    const QString number = lineText(lines.record(), "DOKLAD");
    if (number.startsWith(machine) && (distributed || isVendoMachine(header[sypohb::vcislo]))) {
        twin.push_back(Change::named("DOKLAD", pairOf(number)));
        lines.insert(twin);
    }
}

/// The car of a statement saved without a loading: its machines were filled from it, and what came back left
/// it. The header tells it, else the items; only a statement with nothing saved yet takes the route chosen.
QString carOf(const StatementUnits& units, const std::vector<Record>& saved, const QString& route) {
    for (const Record& header : saved) {
        if (const QString car = QString(header[sypohb::zlokace]).trimmed(); !car.isEmpty())
            return car;
    }
    for (const Record& header : saved) {
        const bool transfer = isTransfer(DocumentNumber(header[sypohb::exdoklad]).text());
        for (const Record& item :
             itemsOf(transfer ? units.transfers : units.statements, header[sypohb::doklad])) {
            if (const QString car = item.value("LOKACE").text().trimmed(); !car.isEmpty())
                return car;
        }
    }
    return route;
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
    scan(units.transfers, loading);
    scan(units.transfers, goodsBack);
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
    Q_ASSERT(position >= 1 && position <= lastPosition);
    return kind + statement + QString::number(position).rightJustified(2, '0');
}

void loadStatement(const StatementUnits& units, const QString& statement, Cursor& lines,
                   const QString& source, const QString& route) {
    // The visits and what came back, in the order in which they were added.
    std::vector<Record> later = headersOf(units.statements, machine, statement);
    for (const Record& header : headersOf(units.statements, components, statement))
        later.push_back(header);
    for (const Record& header : headersOf(units.transfers, goodsBack, statement))
        later.push_back(header);
    std::ranges::stable_sort(later, {}, [](const Record& header) {
        return DocumentNumber(header[sypohb::exdoklad]).text().mid(10);
    });
    const std::vector<Record> loaded = headersOf(units.transfers, loading, statement);
    for (const Record& header : loaded)
        loadTransfer(units.transfers, header, lines);
    if (loaded.empty())
        lines.insert({Change::named("DOKLAD", lineNumber(loading, statement, 1)),
                      Change::named("DATUM", session().gdatum), Change::named("ZLOKACE", source),
                      Change::named("DOLOKACE", carOf(units, later, route))});
    for (const Record& header : later) {
        if (isTransfer(DocumentNumber(header[sypohb::exdoklad]).text()))
            loadTransfer(units.transfers, header, lines);
        else
            loadMachine(units.statements, header, lines);
    }
    lines.top();
}

} // namespace tavelorn
