/*
 * Keeps one module and unit as the working context of a window. The constructor looks the unit up
 * early and publishes the window's fields as properties. init() then checks module and unit, takes
 * the set numbers with ulozjedn(), makes them current with setjedn() and opens the header table.
 * changeUnit() goes through the same steps for another unit. The order matters, as openHeaders()
 * builds the table's name from the dono that ulozjedn() fills.
 */
#include "documents/registers/module_window.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"

namespace tavelorn {
namespace {

/// A setting may name a function, which gets the window's public name.
void runHook(const QString& setting, const QString& module, const QString& unit, const QString& window) {
    const QString function = IsprisText(setting, {.module = module, .unit = unit}).trimmed();
    if (!function.isEmpty())
        registry().call(function, {window});
}

} // namespace

RegisterModuleWindow::RegisterModuleWindow(const QString& name, const QString& module, const QString& unit)
    : mainform({}, name), firmColour_(background()), modul(upper(module)),
      jednno(unit.isEmpty() ? session().currentUnit(upper(module)) : unit) {
    // Known before the layout, which opens the unit's tables for the pages under the list.
    if (session().firm().open(symods::table.inSet("00"), "kod").seek(modul))
        unit_ = Unit::find(session().firm(), modul, jednno);
    property("modul", modul);
    property("jednno", jednno);
    property("wdno", wdno);
    property("dono", dono);
    property("skno", skno);
    property("ucno", ucno);
    property("soubor", soubor);
    property("primin", primin);
    property({"aktdoali", [this] { return headers_ ? headers_->soubali() : QString(); }, nullptr});
}

bool RegisterModuleWindow::init() {
    if (Ispris("UDRZDATUM", {"SY"}))
        session().gdatum = Clock::today();
    if (!session().firm().open(symods::table.inSet("00"), "kod").seek(modul))
        return Chyba("SYSTEM", 2), false;
    // The constructor leaves unit_ empty when it finds no module or no unit, and everything below
    // reads it.
    if (!unit_)
        return Chyba("SYSTEM", 4), false;
    ulozjedn();
    setjedn();
    soubor = unit_->moduleRow()[symods::soubor].trimmed();
    primin = unit_->moduleRow()[symods::primin].trimmed();
    if (!soubor.isEmpty()) {
        runHook("INITMODUL", modul, jednno, publicName());
        openHeaders();
    }
    takeUnitColour();
    return true;
}

/// A unit may have a colour of its own, so that its documents are not taken for another unit's.
void RegisterModuleWindow::takeUnitColour() {
    const int colour = unit_->row()[syjedn::barvaokna];
    // Colour 0 means none. The firm's colour is then put back, which matters when changeUnit()
    // comes from a coloured unit.
    setBackground(colour != 0 ? std::optional(Color::fromNumber(colour)) : firmColour_);
}

void RegisterModuleWindow::openHeaders() {
    headers_.reset();
    headers_ = std::make_unique<tavelorn::soubor>(unit_->firm().open(soubor + dono, primin));
}

void RegisterModuleWindow::ulozjedn() {
    const Record& row = unit_->row();
    // A number below 1 counts as 1: 0 becomes "01", and 7 becomes "07".
    wdno = zeroPadded(std::max(row[syjedn::wdno], 1), 2);
    dono = unit_->sets().documents;
    obno = unit_->partnerUnit();
    skno = unit_->sets().stock;
    ucno = unit_->sets().accounting;
}

void RegisterModuleWindow::setjedn() {
    makeCurrent(*unit_);
    session().gskakt = skno;
    session().gucakt = ucno;
    session().gobakt = obno;
    setCaption(modul + " - " + unit_->moduleRow()[symods::jmeno].trimmed() + " : " + jednno + " " +
               unit_->row()[syjedn::nazev].trimmed());
}

bool RegisterModuleWindow::changeUnit(const QString& unit) {
    std::optional<Unit> chosen = Unit::find(session().firm(), modul, unit);
    if (!chosen)
        return false;
    // Nothing has changed up to here, so an unknown unit leaves the window on its old one. The
    // number is read before chosen is moved from.
    jednno = chosen->number();
    unit_ = std::move(chosen);
    ulozjedn();
    setjedn();
    if (!soubor.isEmpty())
        openHeaders();
    takeUnitColour();
    return true;
}

void RegisterModuleWindow::whenActivated(bool /*firstTime*/) {
    // Another window may have made its own unit current meanwhile, so the shared session fields
    // are set again.
    if (unit_)
        setjedn();
}

void RegisterModuleWindow::whenClosed() {
    // The header table is closed before the hook runs, so the hook cannot count on it.
    headers_.reset();
    if (unit_)
        runHook("DESTMODUL", modul, jednno, publicName());
}

} // namespace tavelorn
