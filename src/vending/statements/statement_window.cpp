#include "vending/statements/statement_window.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "platform/forms/forms.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/database.h"
#include "ui/combos/code_combos.h"
#include "ui/controls/statement_cells.h"
#include "ui/windows/captions.h"

#include <QScopedValueRollback>

namespace tavelorn {
namespace {

using namespace statement_lines;

} // namespace

vykaz::vykaz(const QString& /*publicName*/)
    : mainform("Správa výkazů"), units_(StatementUnits::of(session().firm())) {
    property("cursordata", cursordata_);
    method("pridejautomat", [this] { addMachine(); });
    method("pridejnakladku", [this] { addLoading(); });
    method("pridejvraceni", [this] { addGoodsBack(); });
}

namespace {

/// The counters and takings are a machine's: a twin shows them once a machine has been chosen on it. A
/// transfer has none of its own and shows them as 0, new or loaded.
GridColumn::Compute machineFigure(const QString& field) {
    return [field](const Record& line) {
        const QString doklad = line.value("DOKLAD").text();
        const bool withoutMachine = line.value("AUTOMAT").text().trimmed().isEmpty();
        return withoutMachine && doklad.startsWith(twin) ? Value(QString()) : line.value(field);
    };
}

/// The kinds apart at a glance: the transfers in dark green, those whose ten-thousands digit is 1 (the goods
/// brought back on their first attempt) in red, a machine's line in black, its twin and components in blue.
std::optional<Color> kindColor(const Record& line) {
    const QString doklad = line.value("DOKLAD").text();
    if (isTransfer(doklad))
        return doklad.mid(7, 1) == "1" ? Color{255, 0, 0} : Color{0, 64, 0};
    if (doklad.startsWith(machine))
        return Color{0, 0, 0};
    return Color{0, 0, 255};
}

} // namespace

std::vector<GridColumn> vykaz::columns() {
    const auto text = [](const QString& caption, const QString& field, int width) {
        return column(caption, Formula(field)).pixels(width).editable(make<vykaztext>());
    };
    const auto figure = [&text](const QString& caption, const QString& field, int width) {
        return text(caption, field, width).shownAs(machineFigure(field));
    };
    // The counter of the visit before is the machine's, taken when it is chosen: it is seen, not typed.
    Control& previous = make<vykaztext>();
    previous.setReadOnly(true);
    std::vector<GridColumn> all{
        column("ID dokladu", Formula("DOKLAD")).pixels(80),
        text("Datum", "DATUM", 80),
        column("Partner", Formula("PRKOD")).pixels(100),
        column("Automat", Formula("AUTOMAT")).pixels(80).editable(make<vykazautomat>()),
        column("Předch.stav", Formula("PREDPOC"))
            .pixels(100)
            .editable(previous)
            .shownAs(machineFigure("PREDPOC")),
        figure("Stav počítadla", "POCITADLO", 100),
        figure("Testovací impulsy", "OPRAVNE", 50),
        figure("Žetony", "ZETONY", 100),
        column("Tržba", Formula("TRZBA"))
            .pixels(100)
            .editable(make<vykaztrzba>())
            .shownAs(machineFigure("TRZBA")),
        column("Plnění", Formula("PLNENI")).pixels(100).editable(make<vykazcheck>()),
        text("Popis", "POPIS", 100),
    };
    for (int slot = 1; slot <= statementSlots; ++slot) {
        all.push_back(column(QString("Kód %1.").arg(slot), Formula(QString("KOD%1").arg(slot)))
                          .pixels(100)
                          .editable(make<vykazkod>()));
        all.push_back(column(QString("Množství %1.").arg(slot), Formula(QString("MNOZ%1").arg(slot)))
                          .pixels(100)
                          .editable(make<vykazmnoz>()));
    }
    return all;
}

Layout vykaz::layout() {
    const auto locations = [this] {
        return Items::of(units_.statements.open(skjelo::table, "lokace"), {skjelo::lokace, skjelo::loknazev});
    };
    // The statement is chosen first: the places and the date wait until its number has been left. A saved
    // statement's car and date are those of its documents and stay as they are.
    const auto numberLeft = [this] { return numberLeft_; };
    const auto routeOpen = [this] { return routeOpen_; };
    const auto dateOpen = [this] { return dateOpen_; };
    return Column{
        Form{
            {"Číslo \\<výkazu",
             field<Spinner>("vykaz", number_)
                 .range(0, 99999)
                 .mask("99999")
                 // A whole-number member is given nine digits; the number has five.
                 .length(5)
                 .width(8)
                 .valid([this] { return turnTo(); }),
             "\\<Datum", field("datum", datum_).enabled(dateOpen)},
            {"Ze s\\<kladu",
             field<ComboBox>("zlokace", zlokace_)
                 .items(locations)
                 .columns({{2}, {20}})
                 .enabled(numberLeft)
                 .valid([this] { return takeSourceLocation(), true; }),
             "Skladová \\<lokace",
             field<ComboBox>("lokace", lokace_)
                 .items(locations)
                 .columns({{2}, {20}})
                 .enabled(routeOpen)
                 .valid([this] { return takeRouteLocation(), true; })},
        },
        grid("vykazy")
            .over("VYKAZ")
            .columns(columns())
            .lines(14)
            // The number and the machine tell a row's codes apart however far the grid scrolls.
            .frozen(4)
            .rowChanged([this] { leaveLine(); })
            .stretch(1),
        Buttons{
            button("sp00", "Nové \\<nakládání auta", [this] { addLoading(); }),
            button("id00", "Nové plnění a\\<utomatu", [this] { addMachine(); }).icon("list-add"),
            button("soucasti", "Sou\\<části automatu", [this] { addComponents(); }),
            button("sp01", "Nové vrácení z\\<boží", [this] { addGoodsBack(); }),
            spacer(),
            button("Command1", "\\<Tisk", [this] { print(); }).icon("document-print"),
            closeButton("konec", CB_KONEC).asCancel(),
        },
    };
}

bool vykaz::init() {
    datum_ = session().gdatum;
    zlokace_ = session().gsklokace;
    lineGrid().rowColor(kindColor);
    // No statement yet: the first new line takes the next number of the counter. The car and the date wait
    // for the number to be left.
    load(0);
    routeOpen_ = dateOpen_ = false;
    return true;
}

Grid& vykaz::lineGrid() {
    return control<Grid>("vykazy");
}

bool vykaz::canClose() {
    return saveChanges();
}

/// A loading or a return that the user leaves is saved, so that what a loading brought into the car is there
/// for the machines filled from it. A machine's line waits for the window's close, so that its visit is
/// stored once, whole with its counter, or not at all: stored when left and then failing at the close, it
/// would stay in the books as it was left, with the counter of the visit before. What cannot be saved stays
/// marked and is told by its document's checks; the window asks about it only when it closes.
void vykaz::leaveLine() {
    cursordata_ = lines_.record();
    const RecordNumber current = lines_.recordNumber();
    if (loading_ || saving_ || current == left_)
        return;
    left_ = current;
    const QScopedValueRollback guard(saving_, true);
    saveStatement(units_, lines_, SavedLines::Transfers);
    cursordata_ = lines_.record();
}

bool vykaz::saveChanges() {
    const StatementSave saved = saveStatement(units_, lines_);
    if (saved.failed.isEmpty())
        return true;
    const Scope lent{{"radky", saved.failed.join(", ")}};
    return Chyba("VYKAZ", 4);
}

/// Another number saves the statement shown and opens that one; 0 starts a new one, which its first line
/// numbers.
bool vykaz::turnTo() {
    const int typed = number_;
    numberLeft_ = true;
    // The statement shown stays with its lines; 0 left again is a new statement afresh, which has none.
    if (typed == statement_) {
        if (typed == 0)
            startNew();
        return true;
    }
    if (!saveChanges())
        return false;
    load(typed);
    return true;
}

void vykaz::load(int statement) {
    const QScopedValueRollback guard(loading_, true);
    for (bool more = lines_.top(); more; more = lines_.top())
        lines_.remove();
    statement_ = statement;
    number_ = statement;
    const StatementPlaces places = loadStatement(units_, statement, lines_, zlokace_);
    if (!places.source.isEmpty())
        zlokace_ = places.source;
    if (statement == 0) {
        startNew();
    } else if (!places.saved) {
        // Nothing saved under the number yet: the car may be chosen, and the car and date stay as they were.
        routeOpen_ = true;
    } else {
        // A saved statement is of the car and the date of its documents; only a statement whose documents
        // tell no car lets it be chosen.
        lokace_ = places.route;
        routeOpen_ = places.route.isEmpty();
        if (!places.issued.isEmpty())
            datum_ = places.issued;
        dateOpen_ = false;
    }
    left_ = lines_.recordNumber();
    cursordata_ = lines_.record();
    // New cells: the machine cell remembers no VENDO machine of another statement.
    if (find("vykazy"))
        lineGrid().columns(columns());
}

/// A new statement: its car is chosen, and its lines take the working date unless another is typed.
void vykaz::startNew() {
    lokace_.clear();
    datum_ = session().gdatum;
    routeOpen_ = dateOpen_ = true;
}

bool vykaz::isUsed(const QString& doklad) {
    const bool listed =
        lines_.clone().locate([&](const Record& line) { return line.value("DOKLAD").text() == doklad; });
    return listed || isTaken(units_, doklad);
}

QString vykaz::nextTransfer(bool back) {
    for (int attempt = 1; attempt <= lastAttempt; ++attempt) {
        // The tenth attempt of the goods brought back has the digits of the eleventh loading.
        if (back &&
            transferNumber(true, attempt, statement_) == transferNumber(false, attempt + 1, statement_))
            continue;
        if (const QString number = transferNumber(back, attempt, statement_); !isUsed(number))
            return number;
    }
    return {};
}

QString vykaz::nextSequenced(const QString& kind) {
    int highest = savedSequence(units_, statement_);
    for (const Record& line : lines_.clone().all()) {
        const QString doklad = line.value("DOKLAD").text();
        if (!isTransfer(doklad) && statementOf(doklad) == statement_)
            highest = std::max(highest, sequenceOf(doklad));
    }
    return highest < lastSequence ? sequenceNumber(kind, statement_, highest + 1) : QString();
}

bool vykaz::addLine(const std::function<QString()>& number, const Changes& fields, const QString& firstCell) {
    // Every new line is filled from the car, or into it.
    if (lokace_.trimmed().isEmpty()) {
        Chyba("VYKAZ", 7);
        return false;
    }
    if (statement_ == 0) {
        const int taken = takeStatementNumber(units_);
        if (taken == 0) {
            const Scope lent{{"vykazu", lastStatement}};
            Chyba("VYKAZ", 9);
            return false;
        }
        statement_ = taken;
        number_ = taken;
    }
    const QString doklad = number();
    if (doklad.isEmpty()) {
        Chyba("VYKAZ", 6);
        return false;
    }
    Changes line{Change::named("DOKLAD", doklad), Change::named("DATUM", datum_)};
    line.insert(line.end(), fields.begin(), fields.end());
    lines_.insert(line);
    cursordata_ = lines_.record();
    lineGrid().setCurrentColumn(lineGrid().positionOf(firstCell));
    lineGrid().setFocus();
    return true;
}

// A new transfer shows where its goods go as its partner: the car for a loading, the store for goods brought
// back. The document keeps no partner of it, so a transfer opened again shows none.
void vykaz::addLoading() {
    addLine([this] { return nextTransfer(false); },
            {Change::named("ZLOKACE", zlokace_), Change::named("DOLOKACE", lokace_),
             Change::named("PRKOD", lokace_)},
            "kod1");
}

void vykaz::addGoodsBack() {
    addLine([this] { return nextTransfer(true); },
            {Change::named("ZLOKACE", lokace_), Change::named("DOLOKACE", zlokace_),
             Change::named("PRKOD", zlokace_), Change::named("ZPET", true)},
            "kod1");
}

namespace {

/// The target of a transfer not saved yet, and its partner with it while that still names the old target.
Changes newTarget(const Record& line, const QString& target) {
    Changes changes{Change::named("DOLOKACE", target)};
    if (lineText(line, "PRKOD").trimmed() == lineText(line, "DOLOKACE").trimmed())
        changes.push_back(Change::named("PRKOD", target));
    return changes;
}

} // namespace

void vykaz::addMachine() {
    addLine([this] { return nextSequenced(machine); }, {Change::named("ZLOKACE", lokace_)}, "automat");
}

void vykaz::addComponents() {
    // The components go into the machine of the current line, at the same customer's.
    const Record current = lines_.atEnd() ? lines_.newRecord() : lines_.record();
    addLine([this] { return nextSequenced(components); },
            {Change::named("AUTOMAT", current.value("AUTOMAT")),
             Change::named("PRKOD", current.value("PRKOD")), Change::named("ZLOKACE", lokace_)},
            "kod1");
}

/// Lines not saved yet take the route's location; saved ones keep the location their goods came from.
void vykaz::takeRouteLocation() {
    const RecordNumber current = lines_.recordNumber();
    for (bool more = lines_.top(); more; more = lines_.next()) {
        const Record& line = lines_.record();
        if (!line.value("ULOZENO").text().trimmed().isEmpty())
            continue;
        const bool loading = isTransfer(line.value("DOKLAD").text()) && !line.value("ZPET").as<bool>();
        lines_.update(loading ? newTarget(line, lokace_) : Changes{Change::named("ZLOKACE", lokace_)});
    }
    lines_.goTo(current);
}

void vykaz::takeSourceLocation() {
    const RecordNumber current = lines_.recordNumber();
    for (bool more = lines_.top(); more; more = lines_.next()) {
        const QString doklad = lines_.record().value("DOKLAD").text();
        if (!isTransfer(doklad) || !lines_.record().value("ULOZENO").text().trimmed().isEmpty())
            continue;
        const Record& line = lines_.record();
        lines_.update(line.value("ZPET").as<bool>() ? newTarget(line, zlokace_)
                                                    : Changes{Change::named("ZLOKACE", zlokace_)});
    }
    lines_.goTo(current);
}

namespace {

/// What a line takes, one row for each code, as the print of the loading lists it.
Cursor slotsOf(const Unit& stock, const Record& line) {
    const auto field = &FieldDefinition::parse;
    Cursor slots = makeScratchTable({field("DOKLAD", "C 12"), field("POZICE", "N 2,0"), field("KOD", "C 15"),
                                     field("POPIS", "C 50"), field("MJEDN", "C 5"), field("MNOZ", "N 12,3")});
    Cursor cards = stock.open(skcisl::table, "kod");
    for (int slot = 1; slot <= statementSlots; ++slot) {
        const QString kod = lineText(line, kodField(slot)).trimmed();
        if (kod.isEmpty())
            continue;
        const bool known = cards.seek(kod);
        slots.insert({Change::named("DOKLAD", line.value("DOKLAD")), Change::named("POZICE", Decimal(slot)),
                      Change::named("KOD", kod),
                      Change::named("POPIS", known ? QString(cards[skcisl::popis]) : QString()),
                      Change::named("MJEDN", known ? QString(cards[skcisl::mjedn]) : QString()),
                      Change::named("MNOZ", line.value(mnozField(slot)))});
    }
    slots.top();
    return slots;
}

} // namespace

/// The list of the statement's first transfer, what it took into the car or out of it, for the driver to
/// sign. A statement of machines' lines alone has none to print.
void vykaz::print() {
    Cursor all = lines_.clone();
    if (!all.locate([](const Record& line) { return isTransfer(line.value("DOKLAD").text()); }))
        return;
    const Record line = all.record();
    const QString saved = lineText(line, "ULOZENO").trimmed();
    Cursor slots = slotsOf(units_.transfers, line);
    const Alias printed{"VYKAZTISK", slots};
    const QString printedNumber = saved.isEmpty() ? lineText(line, "DOKLAD") : saved;
    // The number also names the file that a print to a file proposes.
    const Scope lent{{"vykazdoklad", printedNumber},
                     {"_tisteny_doklad", printedNumber},
                     {"vykazlokace", line.value("DOLOKACE")},
                     {"vykazdatum", line.value("DATUM")},
                     {"vykazradek", line.value("DOKLAD")},
                     // The number of a transfer does not tell its statement by itself.
                     {"vykazcislo", statement_},
                     {"vykazzpet", line.value("ZPET")}};
    // The firm's own print manager, kept in front while the values that the layout reads are lent.
    const QString report = "SPVYKA01", alias = "VYKAZTISK", condition = "DOKLAD = m.vykazradek";
    const bool older = Ispris("OLDTISK", {.module = "SY"}) && registry().hasClass("tisk");
    const Value created = older ? registry().create("tisk", {report, alias, condition})
                                : registry().create("tisk8", {report, alias, condition, QString(), false});
    if (const auto manager = Window::from(created))
        manager->showModal();
}

} // namespace tavelorn
