/*
 * Opens the installation's tables, enters the firm that the start parameters name, and builds the
 * menu bar. Init() must get through openmain() before anything else, since the start firm is
 * sought in the work area "main"; a start firm that cannot be entered does not stop the start. The
 * start parameters are lent to formulas as variables for the life of the object. Names that are
 * not found among the added members are looked up in the base class.
 */
#include "shell/application/mainappl.h"

#include "core/access/rights.h"
#include "core/context/shared_tables.h"
#include "core/context/unit.h"
#include "handles/symain.h"
#include "handles/sypopu.h"
#include "platform/forms/desktop.h"
#include "platform/forms/menu.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"
#include "platform/values/clock.h"
#include "shell/attempt.h"
#include "shell/login/firm_data.h"
#include "ui/menus/menus.h"
#include "ui/windows/ending.h"
#include "ui/windows/progress.h"

namespace tavelorn {
namespace {

const QString INIT_ERROR = "Nepodařilo se otevřít systémové tabulky v adresáři MAIN.";
const QString mainFolder = "MAIN\\";
const QString barName = "_MSYSMENU";

void createMissingColourRules() {
    Database& main = Database::at(mainFolder);
    if (main.has("SYFSET00"))
        return;
    using enum FieldType;
    main.create({"SYFSET00",
                 {{"ZOBRAZENI", Text, 10},
                  {"JMENO", Text, 15},
                  {"ZPOR", Text, 4},
                  {"BPODM", Text, 100},
                  {"BARVA", Integer, 9},
                  {"ZADAVAL", Text, 15},
                  {"DATZADA", DateTime},
                  {"OPRAVIL", Text, 15},
                  {"DATOPRA", DateTime},
                  {"AJMENO", Text, 15},
                  {"NRREC", Integer, 9}},
                 {{"ZOBRAZENI", "ZOBRAZENI+JMENO+ZPOR"}, {"NRREC", "NRREC"}}});
}

// The last day is included: a year that starts on 1 January 2023 covers today up to 1 January
// 2024, one that starts on 1 January 2024 up to 31 December 2024.
bool coversToday(const Record& firm) {
    const Date first = firm[symain::minucdat];
    return first <= Clock::today() && Clock::today() <= first + 365;
}

/// A shortcut that names a firm goes on working in the following years of the same company.
Record currentYearOf(const Record& firm) {
    // A firm without a company number cannot be matched with its other years, because every other
    // row with a zero there would match too.
    if (coversToday(firm) || firm[symain::ico] == 0)
        return firm;
    // Descending order makes the highest firm number win when several years of the company cover
    // today.
    Cursor firms = openTable(symain::table, "fino", Direction::Descending);
    const bool found = firms.locate(
        [&](const Record& other) { return other[symain::ico] == firm[symain::ico] && coversToday(other); });
    return found ? firms.record() : firm;
}

/// The type of menu bar that the user's setting names, padded so that the rows of pop-ups whose types begin
/// like it stay out of the bar.
QString ownMenuType() {
    const QString named = upper(IsprisText("SYSMENU", {"SY"}).trimmed());
    // The blank record is there only to pad the name to the width of the field in the table.
    return named.isEmpty() ? named
                           : openTable(sypopu::table).newRecord().set(sypopu::typ, named).padded(sypopu::typ);
}

} // namespace

// The variables are bound to the fields of parameters, not to given, which has been moved from by
// then. This relies on parameters being declared before lent_.
mainappl::mainappl(StartParameters given)
    : parameters(std::move(given)), lent_{Variable::boundTo("InSpoustenaFirma", parameters.InSpoustenaFirma),
                                          Variable::boundTo("InTypSpusteniPrg", parameters.InTypSpusteniPrg),
                                          Variable::boundTo("InDefTimeOut", parameters.InDefTimeOut),
                                          Variable::boundTo("yk_typ_login_sort",
                                                            parameters.yk_typ_login_sort)} {
    for (const QString name : {"vytvornovou", "tvorpristup", "tvordata", "aktdb", "aktjedn", "aktpris",
                               "oversoub", "tvotokna", "pripojdata", "rendata", "obnovdata"})
        method(name,
               [name](std::span<Value> arguments) { return registry().callByReference(name, arguments); });
}

mainappl::~mainappl() {
    // Windows go before the menus and tables that they may still use, and the databases go last.
    // The guard keeps a failing window from stopping the rest of the clean-up.
    guarded(Window::closeAll);
    Desktop::onCloseRequest({});
    setMainMenu({});
    releaseAllMenus();
    workAreas::closeAll();
    Database::closeAll();
}

void mainappl::addMember(const QString& name, Object& object) {
    members_.insert_or_assign(upper(name), Value(&object));
}

std::optional<Value> mainappl::member(const QString& name) {
    const auto added = members_.find(name);
    // An added member that has become empty no longer hides one of the same name in the base
    // class.
    return added != members_.end() && !added->second.isEmpty() ? added->second : ScriptObject::member(name);
}

bool mainappl::Init() {
    Desktop::setTitle(INIT_HLAV);
    try {
        openmain();
    } catch (const Error& failure) {
        showError(INIT_ERROR + "\n\n" + failure.message());
        return false;
    }
    // A failure here is reported, and the user can still log in from the menu built below.
    attempt([this] { openStartFirm(); });
    Desktop::onCloseRequest([] { Konec(); });
    showMenuBeforeLogin();
    return true;
}

void mainappl::openmain() {
    createMissingColourRules();
    openProgramTables();
    // This table is optional: without it there is no work area "sycapt".
    if (Database::at(mainFolder).has("SYCAPT00"))
        workAreas::add("sycapt", openTable(mainFolder + "SYCAPT00", "CONTROLID"));
}

void mainappl::openStartFirm() {
    Cursor& firms = workAreas::get("main");
    if (parameters.firm() == 0 || !firms.seek(parameters.firm())) {
        // Formulas see the change through the bound variable, so they do not go on with a firm
        // that does not exist.
        parameters.InSpoustenaFirma.clear();
        firms.top();
        return;
    }
    const Record firm = currentYearOf(firms.record());
    // If the shortcut names firm 3 and the company's current year is firm 7, the parameter becomes
    // "7" from here on.
    parameters.InSpoustenaFirma = QString::number(firm[symain::fino]);
    enterFirm(firm);
    openFirmTables();
}

void mainappl::showMenuBeforeLogin() {
    releaseAllMenus();
    GENMENU("MAIN", {.bar = true, .name = barName, .table = MenuTable::BeforeLogin});
}

void mainappl::menugen() {
    const sybott progress;
    QString type = parameters.InTypSpusteniPrg;
    if (type.isEmpty())
        type = ownMenuType();
    // The type given at the start comes before the user's own setting. The space after MAIN does
    // what the padding does in ownMenuType(): it keeps longer types that begin alike out of the
    // bar.
    GENMENU(type.isEmpty() ? "MAIN " : type, {.bar = true, .name = barName});
}

} // namespace tavelorn
