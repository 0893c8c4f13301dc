#include "ui/controls/statement_cells.h"

#include "core/context/unit.h"
#include "core/look_ups/available_stock.h"
#include "core/messages.h"
#include "handles/skcisl.h"
#include "handles/skpkod.h"
#include "handles/skstlo.h"
#include "handles/szcisl.h"
#include "platform/forms/controls/button.h"
#include "platform/forms/keys.h"
#include "platform/forms/lists/grid.h"
#include "platform/forms/prompter.h"
#include "platform/forms/window.h"
#include "platform/formula/mask.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/cursor.h"

namespace tavelorn {
namespace {

/// The lines of the grid that the cell edits, standing on the edited one; null outside a grid or past its
/// rows.
Cursor* linesOf(const Control& cell) {
    const auto* grid = dynamic_cast<const Grid*>(cell.parent());
    Cursor* rows = grid ? grid->cursor() : nullptr;
    return rows && !rows->atEnd() ? rows : nullptr;
}

/// Rows of a query result are not written back, so only a grid over an alias marks them.
bool overTable(const Control& cell) {
    const auto* grid = dynamic_cast<const Grid*>(cell.parent());
    return grid && !grid->alias().isEmpty();
}

/// The window set's copy of the current line (`cursordata`), which its other controls read; where the set
/// keeps none, nothing.
void keepCurrent(const Control& cell) {
    const Cursor* rows = linesOf(cell);
    if (!rows)
        return;
    const std::optional<Value> kept = cell.window().mainOfSet().member("cursordata");
    if (auto* copy = kept ? dynamic_cast<RecordObject*>(kept->object()) : nullptr)
        copy->record() = rows->record();
}

/// A line that the user has changed is saved.
void markChanged(const Control& cell) {
    Cursor* rows = linesOf(cell);
    if (!rows || !rows->has("ZMENA"))
        return;
    rows->update({Change::named("ZMENA", true)});
    keepCurrent(cell);
}

void refuse(int message) {
    prompter().ask({.text = messageText("VYKAZ", message), .title = "Chyba", .icon = MessageIcon::Stop});
}

QString kindOf(const Record& line) {
    return QString(line.value("DOKLAD").text()).left(4);
}

/// The machines are those of the service register's set 01 whatever unit is current.
Cursor openMachines() {
    return Unit(session().firm(), "SZ", "01").open(szcisl::table, "vcislo");
}

bool isVendo(const Record& machine) {
    return machine[szcisl::popis].contains("VENDO", Qt::CaseInsensitive);
}

int slotsOf(const Record& row, const QString& stem) {
    return row.has(stem + "30") ? 30 : 20;
}

/// Moves the lines to the one of that number; false, and at the end, when there is none.
bool seekLine(Cursor& lines, const QString& doklad) {
    return lines.locate([&](const Record& line) { return line.value("DOKLAD").text() == doklad; });
}

const QString quantityPicture = "99 999 999.999";

template <class Cell>
void cellClass(Registry& names, const QString& name) {
    names.objectClass(name,
                      [] { return Value(std::static_pointer_cast<ScriptObject>(std::make_shared<Cell>())); });
}

} // namespace

bool statement_lines::isTransfer(const QString& doklad) {
    return doklad.startsWith(transfer);
}

QString statement_lines::pairOf(const QString& doklad) {
    if (doklad.startsWith(machine))
        return twin + doklad.mid(4);
    if (doklad.startsWith(twin))
        return machine + doklad.mid(4);
    return {};
}

// The machine

vykazautomat::vykazautomat() {
    from([] { return openMachines(); }, {szcisl::vcislo, szcisl::prkod});
    iprazdne().isupper();
    setToolTip("ID automatu");
}

void vykazautomat::onEnter() {
    puvodni_ = value();
    novecombo::onEnter();
}

Verdict vykazautomat::check() {
    if (value() == puvodni_)
        return novecombo::check();
    const Verdict found = novecombo::check();
    if (!found)
        return found;
    const std::optional<Record> machine = chosenRow();
    Cursor* lines = linesOf(*this);
    if (!lines)
        return found;
    if (!machine) { // emptied: the line keeps the partner, counters and codes that it has
        lines->update({Change::named("ZMENA", true)});
        keepCurrent(*this);
        puvodni_ = value();
        return found;
    }
    fillLine(*machine);
    puvodni_ = value();
    return found;
}

void vykazautomat::fillLine(const Record& machine) {
    Cursor& lines = *linesOf(*this);
    const QString doklad = lines.record().value("DOKLAD").text();
    const RecordNumber edited = lines.recordNumber();
    // Only a machine's own line has a twin; on any other the step would act on the line itself.
    const QString twin =
        doklad.startsWith(statement_lines::machine) ? statement_lines::pairOf(doklad) : QString();
    const bool hadTwin = !twin.isEmpty() && seekLine(lines, twin);
    lines.goTo(edited);

    Changes changes{Change::named("PRKOD", machine[szcisl::prkod]),
                    Change::named("PREDPOC", machine[szcisl::pocitadlo]),
                    Change::named("POCITADLO", machine[szcisl::pocitadlo]), Change::named("ZMENA", true)};
    // The codes of a VENDO machine go with it, but only from its own line: a machine chosen last on another
    // line says nothing of what this one was given.
    if (hadTwin) {
        for (int slot = 1; slot <= slotsOf(lines.record(), "KOD"); ++slot)
            changes.push_back(Change::named(QString("KOD%1").arg(slot), QString()));
    }
    lines.update(changes);
    keepCurrent(*this);

    if (!twin.isEmpty()) {
        const Record line = lines.record();
        if (isVendo(machine) && !hadTwin)
            lines.insert(Record(line).set(Changes{Change::named("DOKLAD", twin)}));
        else if (!isVendo(machine) && seekLine(lines, twin))
            lines.remove();
    }
    lines.goTo(edited);
    vendo_ = isVendo(machine);
}

// The item code

vykazkod::vykazkod() {
    columns({{"Kód", 10}, {"Kód partnera", 10}, {"Popis", 20}, {"K dispozici", 10}});
    items([this] { return offered(); });
    upper();
    setToolTip("Kód zásoby");
}

bool vykazkod::mayEnter() {
    const Cursor* lines = linesOf(*this);
    if (!lines)
        return true;
    if (lines->record().value("ZLOKACE").text().trimmed().isEmpty() &&
        kindOf(lines->record()) != statement_lines::twin) {
        refuse(1);
        return false;
    }
    return true;
}

void vykazkod::onEnter() {
    all_ = false;
    items([this] { return offered(); });
    ComboBox::onEnter();
}

bool vykazkod::onKey(QKeyCombination key) {
    if (isKey(key, "HOME") || isKey(key, "CTRL+A")) {
        all_ = true;
        items(offered());
        return true;
    }
    return ComboBox::onKey(key);
}

/// Each item, then one row for each of its partners' codes, which chooses the same item.
Items vykazkod::offered() const {
    Items list;
    const Cursor* lines = linesOf(*this);
    if (!lines)
        return list;
    const Record& line = lines->record();
    const Unit stock = Unit::current();
    Cursor cards = stock.open(skcisl::table, "kod");
    Cursor partnerCodes = stock.open(skpkod::table, "kod");
    const auto add = [&](const QString& kod, Decimal available) {
        const QString description = cards.seek(kod) ? QString(cards[skcisl::popis]).trimmed() : QString();
        const QString quantity = masked(Value(available), quantityPicture);
        list.add(Item{Value(kod), Value(QString()), Value(description), Value(quantity)});
        std::vector<Record> codes = partnerCodes.startingWith(kod).records();
        std::ranges::stable_sort(codes, {}, [](const Record& row) { return QString(row[skpkod::pkod]); });
        for (const Record& code : codes)
            list.add(
                Item{Value(kod), Value(QString(code[skpkod::pkod])), Value(description), Value(quantity)});
    };
    if (kindOf(line) == statement_lines::components) {
        Cursor machines = openMachines();
        if (!machines.seek(line.value("AUTOMAT").text()))
            return list;
        for (int slot = 1; slot <= slotsOf(machines.record(), "KOMP"); ++slot) {
            const QString component = machines.record().value(QString("KOMP%1").arg(slot)).text().trimmed();
            if (!component.isEmpty())
                add(component.left(15).trimmed(), Decimal());
        }
        return list;
    }
    const bool everything = all_ || kindOf(line) == statement_lines::twin;
    Cursor states = stock.open(skstlo::table, "kod");
    for (const Record& state : states.startingWith(line.value("ZLOKACE").text())) {
        const Decimal available = state[skstlo::stav] - state[skstlo::povvyd] - state[skstlo::blkvyd];
        if (everything || available > 0)
            add(state[skstlo::kod], available);
    }
    return list;
}

Verdict vykazkod::check() {
    Cursor* lines = linesOf(*this);
    if (!lines)
        return true;
    markChanged(*this);
    // The twin carries the machine line's codes; a code chosen on the twin itself stays there.
    const QString field = name().toUpper();
    const QString doklad = lines->record().value("DOKLAD").text();
    if (!doklad.startsWith(statement_lines::machine))
        return true;
    const QString pair = statement_lines::pairOf(doklad);
    const RecordNumber edited = lines->recordNumber();
    const Value chosen = value(); // the cell reads the current line, which is about to move
    if (seekLine(*lines, pair))
        lines->update({Change::named(field, chosen)});
    lines->goTo(edited);
    return true;
}

// The quantity

vykazmnoz::vykazmnoz() {
    mask("99999999.999");
}

void vykazmnoz::onEnter() {
    puvodni_ = value();
}

bool vykazmnoz::mayEnter() {
    const Cursor* lines = linesOf(*this);
    if (!lines)
        return true;
    const QString code = lines->record().value(QString(name()).toUpper().replace("MNOZ", "KOD")).text();
    if (code.trimmed().isEmpty() && !value().as<Decimal>().isZero()) {
        refuse(2);
        return false;
    }
    return true;
}

Verdict vykazmnoz::check() {
    Cursor* lines = linesOf(*this);
    if (!lines || value() == puvodni_)
        return true;
    markChanged(*this);
    const Record& line = lines->record();
    const Decimal quantity = value().as<Decimal>();
    // A transfer moves goods one way only; what comes back to the store is a line of its own.
    if (quantity < 0 && statement_lines::isTransfer(kindOf(line))) {
        refuse(5);
        return false;
    }
    if (quantity <= 0 || kindOf(line) == statement_lines::twin)
        return true;
    // The goods of a saved line have left its location already: only what is asked beyond them must be there.
    const bool saved = !line.value("ULOZENO").text().trimmed().isEmpty();
    const Decimal before = puvodni_.is(ValueType::Number) ? puvodni_.as<Decimal>() : Decimal();
    const Decimal wanted = saved ? quantity - before : quantity;
    if (wanted <= 0)
        return true;
    const QString code = line.value(QString(name()).toUpper().replace("MNOZ", "KOD")).text();
    const QString location = line.value("ZLOKACE").text();
    if (const Decimal available = availableStock(Unit::current(), location, code); available < wanted) {
        const Scope told{{"zasoba", availabilityText(Unit::current(), location, code, available)}};
        refuse(3);
        return false;
    }
    return true;
}

// The takings

Verdict vykaztrzba::check() {
    if (!overTable(*this))
        return true;
    if (isModified())
        markChanged(*this);
    const Cursor* lines = linesOf(*this);
    if (!lines || value().as<Decimal>().isZero())
        return true;
    const Record& line = lines->record();
    // The check reads the machines' prices, which a higher layer keeps.
    registry().call("KONTROLATRZBY",
                    {line.value("DOKLAD"), line.value("AUTOMAT"), line.value("PRKOD"), value()});
    return true;
}

Verdict vykaztext::check() {
    if (isModified() && overTable(*this))
        markChanged(*this);
    return true;
}

Verdict vykazcheck::check() {
    if (isModified())
        markChanged(*this);
    return true;
}

ButtonCell::ButtonCell(QString onActivation, std::vector<KeyButton> keys)
    : onActivation_(std::move(onActivation)), keys_(std::move(keys)) {
    // It only shows its line; what the user does with the line is the buttons' business.
    setReadOnly(true);
}

bool ButtonCell::activateCell() {
    return pressButton(onActivation_);
}

bool ButtonCell::onKey(QKeyCombination key) {
    for (const KeyButton& pair : keys_) {
        if (isKey(key, pair.key))
            return pressButton(pair.button);
    }
    return false;
}

bool ButtonCell::pressButton(const QString& name) {
    auto* button = dynamic_cast<Button*>(window().find(name));
    if (!button)
        return false;
    // The button's own validation and handling run as if the user had gone to it.
    button->setFocus();
    button->press();
    return true;
}

void registerStatementCells(Registry& names) {
    cellClass<vykaztext>(names, "vykaztext");
    cellClass<vykazcheck>(names, "vykazcheck");
    cellClass<vykazautomat>(names, "vykazautomat");
    cellClass<vykazkod>(names, "vykazkod");
    cellClass<vykazmnoz>(names, "vykazmnoz");
    cellClass<vykaztrzba>(names, "vykaztrzba");
    cellClass<upprirazenotext>(names, "upprirazenotext");
    cellClass<upvolnetext>(names, "upvolnetext");
    cellClass<skvkusvnorse>(names, "skvkusvnorse");
}

} // namespace tavelorn
