#include "vending/statements/statement_lines.h"

#include "documents/saving/item_kind.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/szcisl.h"
#include "platform/tables/database.h"
#include "platform/tables/lock.h"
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

/// The live lines of the unit that carry this number.
std::vector<Record> headersNumbered(const Unit& unit, const QString& doklad) {
    std::vector<Record> found;
    for (const Record& header : unit.open(sypohb::table, "exdoklad").startingWith(DocumentNumber(doklad))) {
        if (isLineOf(header, unit, doklad.left(4)))
            found.push_back(header);
    }
    return found;
}

/// Whether a transfer of that number would also be a line of another statement, read as the other kind: a
/// loading's digits, attempt × 100000 + statement, can be another statement's goods back, attempt × 110000 +
/// statement, as 1 × 100000 + 12345 is 1 × 110000 + 2345.
bool isAlsoOtherStatements(int digits, int statement, bool back) {
    const int step = back ? 100000 : 110000;
    const int attempt = digits / step;
    const int other = digits % step;
    return attempt >= 1 && attempt <= lastAttempt && other <= lastStatement && other != statement;
}

/// The transfers of the statement, by their whole numbers: the loadings or the goods brought back, by
/// attempt. A number that another statement's line of the other kind would have too is told by its way: a
/// loading leaves the store, goods back come into it; without a store known, it is taken.
std::vector<Record> transfersOf(const Unit& unit, int statement, bool back, const QString& store) {
    std::vector<Record> found;
    for (int attempt = 1; attempt <= lastAttempt; ++attempt) {
        const QString number = transferNumber(back, attempt, statement);
        // Attempt 11 of a loading has the digits of attempt 10 of the goods back; those are never both given.
        if (back && number == transferNumber(false, attempt + 1, statement))
            continue;
        const bool shared = isAlsoOtherStatements(number.mid(4).toInt(), statement, back);
        for (const Record& header : headersNumbered(unit, number)) {
            const bool out = QString(header[sypohb::zlokace]).trimmed() == store;
            const bool in = QString(header[sypohb::dolokace]).trimmed() == store;
            const bool otherWay = back ? out && !in : in && !out;
            if (!shared || store.isEmpty() || !otherWay)
                found.push_back(header);
        }
    }
    return found;
}

/// The lines of a kind numbered by sequence: the statement's five digits are the first of their eight.
std::vector<Record> sequencedOf(const Unit& unit, const QString& kind, int statement) {
    std::vector<Record> found;
    const QString prefix = kind + QString::number(statement).rightJustified(5, '0');
    for (const Record& header : unit.open(sypohb::table, "exdoklad").startingWith(Prefix{prefix})) {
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
                             Change::named("OPRAVNE", Decimal(header[sypohb::lident])),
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

void loadTransfer(const Unit& unit, const Record& header, Cursor& lines, bool back) {
    Changes line = lineOf(header);
    line.push_back(Change::named("ZPET", back));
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

QString transferNumber(bool back, int attempt, int statement) {
    return transfer + QString::number(attempt * (back ? 110000 : 100000) + statement).rightJustified(8, '0');
}

QString sequenceNumber(const QString& kind, int statement, int sequence) {
    return kind + QString::number(statement * 1000 + sequence).rightJustified(8, '0');
}

int sequenceOf(const QString& doklad) {
    return doklad.mid(4, 8).toInt() % 1000;
}

int statementOf(const QString& doklad, bool back) {
    const int digits = doklad.mid(4, 8).toInt();
    if (!isTransfer(doklad))
        return digits / 1000;
    const int step = back ? 110000 : 100000;
    return digits % step;
}

bool isTaken(const StatementUnits& units, const QString& doklad) {
    return !headersNumbered(isTransfer(doklad) ? units.transfers : units.statements, doklad).empty();
}

int savedSequence(const StatementUnits& units, int statement) {
    int highest = 0;
    for (const QString& kind : {machine, components}) {
        for (const Record& header : sequencedOf(units.statements, kind, statement))
            highest = std::max(highest, sequenceOf(DocumentNumber(header[sypohb::exdoklad]).text()));
    }
    return highest;
}

int nextStatementNumber(const StatementUnits& units) {
    int highest = 0;
    for (const Record& header :
         units.transfers.open(sypohb::table, "exdoklad").startingWith(Prefix{transfer})) {
        if (!isLineOf(header, units.transfers, transfer))
            continue;
        // Whether it was a loading or goods brought back, no later statement may take its number.
        const QString doklad = DocumentNumber(header[sypohb::exdoklad]).text();
        const int digits = doklad.mid(4, 8).toInt();
        for (const bool back : {false, true}) {
            const int step = back ? 110000 : 100000;
            if (const int attempt = digits / step; attempt >= 1 && attempt <= lastAttempt)
                highest = std::max(highest, digits % step);
        }
    }
    for (const QString& kind : {machine, components}) {
        for (const Record& header :
             units.statements.open(sypohb::table, "exdoklad").startingWith(Prefix{kind})) {
            if (isLineOf(header, units.statements, kind))
                highest = std::max(highest, statementOf(DocumentNumber(header[sypohb::exdoklad]).text()));
        }
    }
    return std::min(highest, lastStatement) + 1;
}

int takeStatementNumber(const StatementUnits& units) {
    Cursor counters = units.transfers.open(syjedn::table, "jednno");
    if (!counters.seek(units.transfers.module(), units.transfers.number())) {
        const int next = nextStatementNumber(units);
        return next <= lastStatement ? next : 0;
    }
    // Another window may be taking a number this moment; it holds the row only for as long as that takes.
    Lock held;
    while (!(held = Lock::row(counters, std::chrono::seconds(1)))) {
    }
    const int given = counters[syjedn::lastex];
    const int next = given == 0 ? nextStatementNumber(units) : given + 1;
    if (next > lastStatement)
        return 0;
    counters.update({{syjedn::lastex, next}});
    return next;
}

Cursor makeStatementLines() {
    const auto field = &FieldDefinition::parse;
    std::vector<FieldDefinition> fields{
        field("DOKLAD", "C 12"),    field("AUTOMAT", "C 32"),     field("PRKOD", "C 10"),
        field("PREDPOC", "N 15,0"), field("POCITADLO", "N 15,0"), field("OPRAVNE", "N 15,0"),
        field("ZETONY", "N 10,0"),  field("POPIS", "C 50"),       field("DATUM", "D"),
        field("TRZBA", "N 12,2"),   field("PLNENI", "L")};
    for (int slot = 1; slot <= statementSlots; ++slot)
        fields.push_back(field(kodField(slot), "C 15"));
    for (int slot = 1; slot <= statementSlots; ++slot)
        fields.push_back(field(mnozField(slot), "N 12,3"));
    fields.insert(fields.end(), {field("ZLOKACE", "C 2"), field("DOLOKACE", "C 2"), field("ULOZENO", "C 12"),
                                 field("ZPET", "L"), field("ZMENA", "L")});
    return makeScratchTable(std::move(fields));
}

StatementPlaces loadStatement(const StatementUnits& units, int statement, Cursor& lines,
                              const QString& store) {
    StatementPlaces places;
    if (statement <= 0)
        return places;
    const std::vector<Record> loaded = transfersOf(units.transfers, statement, false, store.trimmed());
    const std::vector<Record> back = transfersOf(units.transfers, statement, true, store.trimmed());
    // The machines' lines and their components, in the order in which they were added.
    std::vector<Record> visits = sequencedOf(units.statements, machine, statement);
    for (const Record& header : sequencedOf(units.statements, components, statement))
        visits.push_back(header);
    std::ranges::stable_sort(visits, {}, [](const Record& header) {
        return sequenceOf(DocumentNumber(header[sypohb::exdoklad]).text());
    });
    for (const Record& header : loaded)
        loadTransfer(units.transfers, header, lines, false);
    for (const Record& header : visits)
        loadMachine(units.statements, header, lines);
    for (const Record& header : back)
        loadTransfer(units.transfers, header, lines, true);

    places.saved = !loaded.empty() || !back.empty() || !visits.empty();
    const std::vector<Record>& last = !visits.empty() ? visits : !back.empty() ? back : loaded;
    if (!last.empty())
        places.issued = Date(last.back()[sypohb::vystdat]);
    if (!loaded.empty()) {
        places.source = QString(loaded.front()[sypohb::zlokace]).trimmed();
        places.route = QString(loaded.front()[sypohb::dolokace]).trimmed();
    } else {
        if (!back.empty())
            places.source = QString(back.front()[sypohb::dolokace]).trimmed();
        std::vector<Record> later = visits;
        later.insert(later.end(), back.begin(), back.end());
        places.route = carOf(units, later, {});
    }
    lines.top();
    return places;
}

} // namespace tavelorn
