/*
 * Drives the operation statement window: a shared header above one page per plant type. The chosen
 * plant decides the page shown, the header fields visible and the codes offered; nacti_zaznam()
 * does the same for a stored row and hands it to its page. Pages read the header and plant back
 * from the window when they save. zaznam_ holds the ID of the loaded statement, 0 for a new one,
 * and remembered_ holds the entries as last loaded or saved, against which closing is checked.
 */
#include "wire/statements/statement_window.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/context/shared_folder.h"
#include "core/messages.h"
#include "handles/predaci.h"
#include "handles/rychlosti.h"
#include "handles/smeny.h"
#include "handles/stroje.h"
#include "handles/tazci.h"
#include "handles/varianty.h"
#include "platform/files/files.h"
#include "platform/forms/forms.h"
#include "platform/formula/variables.h"
#include "platform/values/clock.h"
#include "platform/values/czech.h"
#include "wire/statements/annealing_page.h"
#include "wire/statements/blasting_page.h"
#include "wire/statements/cancellation.h"
#include "wire/statements/drawing_page.h"
#include "wire/statements/extruder_page.h"
#include "wire/statements/galvanising_page.h"
#include "wire/statements/header_layout.h"
#include "wire/statements/mesh_page.h"
#include "wire/statements/operation_order.h"
#include "wire/statements/operations_grid_page.h"
#include "wire/statements/outside_blasting_page.h"
#include "wire/statements/statement_rows.h"
#include "wire/statements/wage_page.h"

namespace tavelorn {

QString StatementPage::material(const Record& row) const {
    return row.value(materialField()).text();
}

// Looked up from the header's plant at each call, so it follows the field even before plant_ is
// refreshed.
QString StatementPage::location() const {
    return plantOf(window_.header().provoz).lokace;
}

int StatementPage::cancelled() const {
    return window_.zaznam();
}

// The pages are keyed by plant type and get a reference to this window, which owns them. Page 1
// must exist, since activePage() falls back on it. An empty ID becomes 0, which loads nothing.
qvt02::qvt02(const QString& name, const QString& provoz, const Value& id)
    : mainform("Výrobní operace", name), inTyp_(provoz), inId_(id.isEmpty() ? 0 : id.as<int>()),
      shown_(layoutFields) {
    pages_.emplace(1, std::make_unique<DrawingPage>(*this));
    pages_.emplace(2, std::make_unique<AnnealingPage>(*this));
    pages_.emplace(3, std::make_unique<GalvanisingPage>(*this));
    pages_.emplace(4, std::make_unique<BlastingPage>(*this));
    pages_.emplace(5, std::make_unique<OutsideBlastingPage>(*this));
    pages_.emplace(6, std::make_unique<WagePage>(*this));
    pages_.emplace(7, std::make_unique<OperationsGridPage>(*this));
    pages_.emplace(8, std::make_unique<ExtruderPage>(*this));
    pages_.emplace(9, std::make_unique<MeshPage>(*this));
    // Offers loading under its name, with the ID converted from a Value.
    method("nacti_zaznam",
           [this](const QString& provoz, const Value& id) { nacti_zaznam(provoz, id.as<int>()); });
}

bool qvt02::init() {
    // A new shift is the working day's, as in every other window; a loaded statement keeps its own.
    header_.datum = session().gdatum;
    // Must follow the default date, which a loaded row then replaces.
    nacti_zaznam(inTyp_, inId_);
    // nacti_zaznam() returns early for a new statement, so the starting entries are remembered
    // here too.
    rememberEntries();
    return true;
}

// Gathers the values of the bound controls in tree order. Two results can be compared because the
// controls stay in the same order; the function is a std::function so that it can call itself for
// the children.
std::vector<Value> qvt02::entries() const {
    std::vector<Value> values;
    const std::function<void(const Control&)> collect = [&](const Control& control) {
        if (control.isBound())
            values.push_back(control.value());
        for (const auto& child : control.children())
            collect(*child);
    };
    collect(content());
    return values;
}

bool qvt02::canClose() {
    // Unchanged entries close without a question; otherwise the answer to the message decides.
    return entries() == remembered_ || Chyba("SYSTEM", 9);
}

bool qvt02::hasRight(const QString& right, const QString& module) const {
    return Ispris(right, {.module = module});
}

// True means refused, and the user has then been told.
bool qvt02::refusesWithoutPlant() const {
    if (!header_.provoz.trimmed().isEmpty())
        return false;
    Chyba("QVT", 1);
    return true;
}

Layout qvt02::headerRow(const QString& name, const QString& caption, Layout control) {
    // The name is captured by value, because the check runs long after this call has returned. The
    // plant's row shows whatever the layout says, as the rest of the header depends on it.
    const auto visible = [this, name] { return name == u"provoz" || shown_.contains(name); };
    return Row{label([this, name, caption] {
                   // A caption given by the header layout wins over the built-in one, and is
                   // looked up anew each time.
                   const auto given = captions_.find(name);
                   return given == captions_.end() ? caption : given->second;
               })
                   .named("l" + name)
                   .width(12)
                   .visible(visible),
               control.visible(visible)};
}

Layout qvt02::headerLayout() {
    // Builds a list of codes belonging to the plant. The items are fetched for the header's plant
    // of that moment, and the field cannot be entered while no plant is chosen.
    const auto ofPlant = [this](const QString& name, TableStem list, const QString& column,
                                QString& value) -> Control& {
        return field<ComboBox>(name, value)
            .items(std::function<Items()>(
                [this, list, column] { return plantCodes(list, column, header_.provoz); }))
            .columns({{20}})
            .when([this] { return !refusesWithoutPlant(); });
    };
    return Column{
        Row{
            Column{
                headerRow("provoz", "Provoz",
                          field<ComboBox>("provoz", header_.provoz)
                              .items(std::function<Items()>([] { return plantChoices(); }))
                              .columns({{10}, {20}})
                              .entered([this] { plantAtEntry_ = header_.provoz; })
                              .valid([this] { return choosePlant(), true; })),
                headerRow("datum", "Datum", field("datum", header_.datum)),
                headerRow(
                    "smena", "Směna",
                    field<ComboBox>("smena", header_.smena)
                        .items(std::function<Items()>([] { return plantCodes(smeny::table, "SMENA", {}); }))
                        .columns({{10}})),
            },
            Column{
                headerRow("stroj", "Stroj", ofPlant("stroj", stroje::table, "STROJ", header_.stroj)),
                headerRow("tazec", "Pracovník", ofPlant("tazec", tazci::table, "TAZEC", header_.tazec)),
                headerRow("zakazka", "Zakázka", field("zakazka", header_.zakazka).width(10)),
            },
            Column{
                headerRow("predak", "Předák", ofPlant("predak", predaci::table, "PREDAK", header_.predak)),
                headerRow("rychlost", "Rychlost",
                          ofPlant("rychlost", rychlosti::table, "RYCHLOST", header_.rychlost)),
                headerRow("varianta", "Varianta",
                          ofPlant("varianta", varianty::table, "VARIANTA", header_.varianta)),
            },
        },
    };
}

// Each page gets its own set of buttons, bound to it by reference; the pages live as long as the
// window.
Layout qvt02::buttons(StatementPage& page) {
    // The page's buttons are found under the page's name: "tah.uloz".
    return Buttons{
        button("vzad", "<", [this] { browse(-1); }).visible(page.browses()),
        button("vpred", ">", [this] { browse(1); }).visible(page.browses()).enabled([this] {
            // With nothing loaded there is no row to go forward from, while "<" then starts at the
            // plant's last one.
            return zaznam_ > 0;
        }),
        spacer(),
        button("uloz", "\\<Uložit",
               [this, &page] {
                   // A refused save leaves the remembered entries alone, so closing still asks
                   // about the changes.
                   if (page.save())
                       rememberEntries();
               })
            .icon("document-save"),
        button("del", "\\<Zrušit", [this] { cancelStatement(); }).visible([this] {
            return zaznam_ > 0 && hasRight("ZOBRVYDEL");
        }),
        button("konec", "S\\<končit", [this] { requestClose(); })
            .visible([this] { return hasRight("ZOBRKONEC"); })
            .asCancel(),
    } // Only the shown page's buttons take their access keys.
        .visible([this, &page] { return &activePage() == &page; });
}

// All the pages are laid out at once, and showPage() later switches between them by name. The tabs
// are hidden because the plant picks the page.
Layout qvt02::layout() {
    Layout frame = Pages{};
    frame.named("program");
    for (const auto& [type, page] : pages_)
        frame.add(Page{QString::number(type), page->layout(), buttons(*page)}.named(page->name()));
    static_cast<PageFrame&>(*frame.control()).withoutTabs();
    return Column{headerLayout(), separator(), frame.stretch(1)};
}

StatementPage& qvt02::activePage() {
    const auto found = pages_.find(page_);
    // A page number without a page, such as 12, gives page 1 instead of failing.
    return *(found == pages_.end() ? pages_.at(1) : found->second);
}

void qvt02::showPage(int type) {
    // Stores the corrected number, so that page_ always names an existing page after this call.
    page_ = pages_.contains(type) ? type : 1;
    control<PageFrame>("program").showPage(activePage().name());
    refresh();
}

// Builds the fields that the statement rows share. The user's name and the time are taken at the
// call, so rewriting a row stamps it afresh.
Changes qvt02::headerFields() const {
    return {Change::named("PROVOZ", header_.provoz),     Change::named("DATUM", header_.datum),
            Change::named("TAZEC", header_.tazec),       Change::named("SMENA", header_.smena),
            Change::named("ZAKAZKA", header_.zakazka),   Change::named("STROJ", header_.stroj),
            Change::named("PREDAK", header_.predak),     Change::named("RYCHLOST", header_.rychlost),
            Change::named("VARIANTA", header_.varianta), Change::named("ZADAVAL", session().gaktjmeno),
            Change::named("DATZADA", Clock::now())};
}

// Checks the date, then the plant, then, for a statement with orders, the plant's unit. plant_ is
// set anew on the way, so callers can rely on plant() after a true answer.
bool qvt02::mayWriteStatement(bool withOrders) {
    // The comma drops the message's own answer: the result is false whatever the user presses.
    if (header_.datum.isEmpty())
        return Chyba("QVT", 9), false;
    if (refusesWithoutPlant())
        return false;
    plant_ = plantOf(header_.provoz);
    if (!withOrders)
        return true;
    // A nonzero refusal is itself the number of the message to show.
    if (const int refusal = unitRefusal(plant_)) {
        const Scope lent{{"jednotka", plant_.vyjednno}, {"provoz", plant_.provoz}};
        return Chyba("QVT", refusal), false;
    }
    return true;
}

// The order matters: showPage() sets page_, which both the header layout and the search for the
// last statement read. Passing through the field without a change keeps the loaded statement and
// the codes.
void qvt02::choosePlant() {
    // A loaded statement belongs to its plant: another plant's entry is a new statement, and the loaded one
    // stays as it is stored.
    if (header_.provoz.trimmed() != plantAtEntry_.trimmed())
        zaznam_ = 0;
    plant_ = plantOf(header_.provoz);
    if (plant_.found)
        showPage(plant_.page);
    applyHeaderLayout();
    if (plant_.found && header_.provoz.trimmed() != plantAtEntry_.trimmed()) {
        dropOtherPlantsCodes();
        showLastStatement();
    }
    // Brings the kept plant up to date, so that a second validation without a new entry does not
    // count as a change.
    plantAtEntry_ = header_.provoz;
}

/// The machine, worker, foreman, speed and variant are the plant's own: one of the plant chosen before
/// would be saved with a statement of a plant that does not have it.
void qvt02::dropOtherPlantsCodes() {
    // Leaves a value that is in the new plant's list and clears it otherwise. Codes are compared
    // trimmed, so padding does not make one look foreign.
    const auto keep = [this](TableStem list, const QString& column, QString& value) {
        const Items codes = plantCodes(list, column, header_.provoz);
        for (int index = 0; codes.has(index); ++index) {
            if (codes[index].cell(0).text().trimmed() == value.trimmed())
                return;
        }
        value.clear();
    };
    keep(stroje::table, "STROJ", header_.stroj);
    keep(tazci::table, "TAZEC", header_.tazec);
    keep(predaci::table, "PREDAK", header_.predak);
    keep(rychlosti::table, "RYCHLOST", header_.rychlost);
    keep(varianty::table, "VARIANTA", header_.varianta);
    refresh();
}

void qvt02::applyHeaderLayout() {
    // Starts from the full set, so that fields hidden for the plant chosen before can come back,
    // also when there is no file.
    shown_ = layoutFields;
    const QString file = sharedTablesFolder() + "provozy.ini";
    // The namespace is needed because the member of the same name hides the free function.
    if (fileExists(file))
        tavelorn::applyHeaderLayout(readText(file), page_, header_.provoz, shown_, captions_);
    refresh();
}

// Lends the last row's values to the message for as long as it shows. The page says which field
// names the material, so the right page must already be active; a quantity of 12.4 is told as 12.
void qvt02::showLastStatement() {
    const std::optional<Record> last = lastStatement(page_, header_.provoz);
    if (!last)
        return;
    const Scope lent{{"vdatum", czech::date(last->value("DATUM").as<Date>())},
                     {"vstroj", last->value("STROJ").text()},
                     {"vtazec", last->value("TAZEC").text()},
                     {"vmater", activePage().material(*last)},
                     {"vmnoz", czech::number(last->value("OMNOZ").as<Decimal>().rounded(0), 0)}};
    Chyba("QVT", 8);
}

// Loads one stored statement. A blank or unknown plant, or an ID below 1, leaves the window
// untouched. The header is filled before the page's load(), so a page can already read it there.
void qvt02::nacti_zaznam(const QString& provoz, int id) {
    const Plant plant = plantOf(provoz);
    if (provoz.trimmed().isEmpty() || id <= 0 || !plant.found)
        return;
    plant_ = plant;
    if (const std::optional<Record> row = statementById(plant.page, id)) {
        zaznam_ = id;
        const auto text = [&](const char* name) { return row->value(name).text(); };
        header_.provoz = text("PROVOZ");
        header_.predak = text("PREDAK");
        header_.datum = row->value("DATUM").as<Date>();
        header_.stroj = text("STROJ");
        header_.tazec = text("TAZEC");
        header_.smena = text("SMENA");
        header_.zakazka = text("ZAKAZKA");
        // Page 2 keeps its rows in a table of its own, and these two fields are not read from it;
        // the header keeps what it had.
        if (plant.page != 2) {
            header_.rychlost = text("RYCHLOST");
            header_.varianta = text("VARIANTA");
        }
        // Makes the loaded plant the starting point, so that leaving its field unchanged does not
        // drop the statement.
        plantAtEntry_ = header_.provoz;
        const auto page = pages_.find(plant.page);
        if (page != pages_.end())
            page->second->load(*row);
    }
    showPage(plant.page);
    rememberEntries();
}

// Stepping back with nothing loaded opens the plant's last statement; otherwise the search starts
// from the loaded ID.
void qvt02::browse(int direction) {
    const std::optional<Record> found = direction < 0 && zaznam_ == 0
                                            ? lastStatement(page_, header_.provoz)
                                            : nearStatement(page_, header_.provoz, zaznam_, direction);
    if (found) {
        nacti_zaznam(header_.provoz, found->value("ID").as<int>());
    } else {
        // Past either end the window counts as a new statement, and the next "<" begins at the
        // last row again.
        zaznam_ = 0;
    }
    refresh();
}

void qvt02::cancelStatement() {
    // On a grid page the confirmed line goes and the window stays open for the rest of the shift.
    if (activePage().cancelsLines()) {
        if (Chyba("QVT", 7))
            activePage().cancelLine();
        return refresh();
    }
    if (!Chyba("QVT", 7))
        return close();
    // Qualified, since the plain name would find this member, which takes no arguments.
    if (tavelorn::cancelStatement(page_, activePage().cancelled()))
        close();
}

} // namespace tavelorn
