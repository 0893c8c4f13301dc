#include "vending/statements/statement_window.h"

#include "core/messages.h"
#include "handles/skjelo.h"
#include "platform/forms/forms.h"
#include "ui/combos/code_combos.h"
#include "ui/controls/statement_cells.h"
#include "ui/windows/captions.h"

namespace tavelorn {
namespace {

using namespace statement_lines;

QString kindCaption(const Record& line) {
    const QString doklad = line.value("DOKLAD").text();
    if (doklad.startsWith(transfer))
        return "Přesun";
    if (doklad.startsWith(twin))
        return "Rozdělení";
    if (doklad.startsWith(components))
        return "Součásti";
    return "Automat";
}

} // namespace

vykaz::vykaz() : mainform("Správa výkazů"), units_(StatementUnits::of(session().firm())) {
    property("cursordata", cursordata_);
    method("pridejautomat", [this] { addMachine(); });
}

namespace {

/// The counters and takings belong to a machine's own line; the transfer and the twin show none.
GridColumn::Compute machineFigure(const QString& field) {
    return [field](const Record& line) {
        const QString doklad = line.value("DOKLAD").text();
        return doklad.startsWith(transfer) || doklad.startsWith(twin) ? Value(QString()) : line.value(field);
    };
}

} // namespace

std::vector<GridColumn> vykaz::columns() {
    const auto text = [](const QString& caption, const QString& field, int width) {
        return column(caption, Formula(field)).width(width).editable(make<vykaztext>());
    };
    const auto figure = [&text](const QString& caption, const QString& field, int width) {
        return text(caption, field, width).shownAs(machineFigure(field));
    };
    std::vector<GridColumn> all{
        column("Druh", [](const Record& line) { return Value(kindCaption(line)); }).width(9),
        column("Automat", Formula("AUTOMAT")).width(12).editable(make<vykazautomat>()),
        figure("Předch.stav", "PREDPOC", 9),
        figure("Stav počítadla", "POCITADLO", 9),
        figure("Testovací impulsy", "TESTIMP", 9),
        figure("Žetony", "ZETONY", 7),
        text("Popis", "POPIS", 20),
        text("Datum", "DATUM", 10),
        column("Tržba", Formula("TRZBA"))
            .width(10)
            .editable(make<vykaztrzba>())
            .shownAs(machineFigure("TRZBA")),
        column("Plnění", Formula("PLNENI")).width(6).editable(make<vykazcheck>()),
    };
    for (int slot = 1; slot <= statementSlots; ++slot) {
        all.push_back(column(QString("Kód %1.").arg(slot), Formula(QString("KOD%1").arg(slot)))
                          .width(12)
                          .editable(make<vykazkod>()));
        all.push_back(column(QString("Množství %1.").arg(slot), Formula(QString("MNOZ%1").arg(slot)))
                          .width(10)
                          .editable(make<vykazmnoz>()));
    }
    return all;
}

Layout vykaz::layout() {
    const auto locations = [this] {
        return Items::of(units_.statements.open(skjelo::table, "lokace"), {skjelo::lokace, skjelo::loknazev});
    };
    return Column{
        Form{
            {"Číslo \\<výkazu", field("cislo", cislo_).width(8).valid([this] { return turnTo(); }),
             "\\<Datum", field("datum", datum_)},
            {"Ze s\\<kladu",
             field<ComboBox>("zlokace", zlokace_).items(locations).columns({{2}, {20}}).valid([this] {
                 return takeSourceLocation(), true;
             }),
             "Lokace \\<trasy",
             field<ComboBox>("lokace", lokace_).items(locations).columns({{2}, {20}}).valid([this] {
                 return takeRouteLocation(), true;
             })},
        },
        grid("radky")
            .over("VYKAZ")
            .columns(columns())
            .lines(14)
            .rowChanged([this] { cursordata_ = lines_.record(); })
            .stretch(1),
        Buttons{
            button("automat", "Přidat \\<automat", [this] { addMachine(); }).icon("list-add"),
            button("soucasti", "Sou\\<části automatu", [this] { addComponents(); }),
            spacer(),
            closeButton("konec", CB_KONEC).asCancel(),
        },
    };
}

bool vykaz::init() {
    datum_ = session().gdatum;
    zlokace_ = session().gsklokace;
    load(nextStatementNumber(units_));
    return true;
}

Grid& vykaz::lineGrid() {
    return control<Grid>("radky");
}

bool vykaz::canClose() {
    return saveChanges();
}

bool vykaz::saveChanges() {
    const StatementSave saved = saveStatement(units_, lines_);
    if (saved.failed.isEmpty())
        return true;
    const Scope lent{{"radky", saved.failed.join(", ")}};
    return Chyba("VYKAZ", 4);
}

/// Another number saves the statement shown and opens that one, a new one when it has no lines yet.
bool vykaz::turnTo() {
    const QString typed = statementNumber(cislo_);
    if (typed.isEmpty())
        return false;
    if (typed == statement_)
        return true;
    if (!saveChanges())
        return false;
    load(typed);
    return true;
}

void vykaz::load(const QString& statement) {
    for (bool more = lines_.top(); more; more = lines_.top())
        lines_.remove();
    statement_ = cislo_ = statement;
    loadStatement(units_, statement, lines_, zlokace_, lokace_);
    if (lines_.record().value("DOKLAD").text().startsWith(transfer)) {
        zlokace_ = lines_.record().value("ZLOKACE").text();
        lokace_ = lines_.record().value("DOLOKACE").text();
    }
    cursordata_ = lines_.record();
    // New cells: the machine cell remembers no VENDO machine of another statement.
    if (find("radky"))
        lineGrid().columns(columns());
}

int vykaz::nextPosition() {
    int highest = 0;
    for (const Record& line : lines_.clone().all())
        highest = std::max(highest, line.value("DOKLAD").text().mid(10, 2).toInt());
    return highest + 1;
}

void vykaz::addLine(const QString& kind, const Changes& fields) {
    Changes line{Change::named("DOKLAD", lineNumber(kind, statement_, nextPosition())),
                 Change::named("DATUM", datum_)};
    line.insert(line.end(), fields.begin(), fields.end());
    lines_.insert(line);
    cursordata_ = lines_.record();
}

void vykaz::addMachine() {
    addLine(machine, {Change::named("ZLOKACE", lokace_)});
    lineGrid().setCurrentColumn(lineGrid().positionOf("automat"));
    lineGrid().setFocus();
}

void vykaz::addComponents() {
    // The components go into the machine of the current line, at the same customer's.
    const Record current = lines_.atEnd() ? lines_.newRecord() : lines_.record();
    addLine(components, {Change::named("AUTOMAT", current.value("AUTOMAT")),
                         Change::named("PRKOD", current.value("PRKOD")), Change::named("ZLOKACE", lokace_)});
    lineGrid().setCurrentColumn(lineGrid().positionOf("kod1"));
    lineGrid().setFocus();
}

/// Lines not saved yet take the route's location; saved ones keep the location their goods came from.
void vykaz::takeRouteLocation() {
    const RecordNumber current = lines_.recordNumber();
    for (bool more = lines_.top(); more; more = lines_.next()) {
        const Record& line = lines_.record();
        if (!line.value("ULOZENO").text().trimmed().isEmpty())
            continue;
        lines_.update({Change::named(
            line.value("DOKLAD").text().startsWith(transfer) ? "DOLOKACE" : "ZLOKACE", lokace_)});
    }
    lines_.goTo(current);
}

void vykaz::takeSourceLocation() {
    const RecordNumber current = lines_.recordNumber();
    for (bool more = lines_.top(); more; more = lines_.next()) {
        if (lines_.record().value("DOKLAD").text().startsWith(transfer) &&
            lines_.record().value("ULOZENO").text().trimmed().isEmpty())
            lines_.update({Change::named("ZLOKACE", zlokace_)});
    }
    lines_.goTo(current);
}

} // namespace tavelorn
