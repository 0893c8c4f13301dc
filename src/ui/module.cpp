/*
 * Registers the menus, dialogs and other parts of the user interface under the names by which
 * formulas and launchers reach them. registerUi is the entry point and hands the same registry to
 * each part. Routines are bound to functions and windows to their classes with the constructor's
 * argument types; where the arguments of a formula differ from those of the constructor, a factory
 * function converts them.
 */
#include "ui/module.h"

#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "ui/controls/statement_cells.h"
#include "ui/controls/table_member.h"
#include "ui/dialogs/access_confirmation.h"
#include "ui/dialogs/checksum_window.h"
#include "ui/dialogs/price_questions.h"
#include "ui/dialogs/save_errors.h"
#include "ui/dialogs/table_browser.h"
#include "ui/dialogs/unit_choice.h"
#include "ui/dialogs/value_pick.h"
#include "ui/grids/module.h"
#include "ui/launchers/module.h"
#include "ui/menus/menus.h"
#include "ui/menus/record_clipboard.h"
#include "ui/windows/ending.h"
#include "ui/windows/progress.h"
#include "ui/windows/stopwatch.h"

namespace tavelorn {
namespace {

// The name goes both ways: a formula may pass an empty variable and finds in it the name GENMENU
// chose.
void registerMenus(Registry& names) {
    // A blank at the end of the type counts.
    names.routine("GENMENU", [](const Value& type, bool bar, QString& name, bool obnov, const QString& window,
                                const QString& alias) {
        const MenuTable table = upper(alias) == u"SYMENU" ? MenuTable::BeforeLogin : MenuTable::Firm;
        // When no window has that name the pointer is null, and a bar then becomes that of the
        // main window.
        name = GENMENU(type.text(), {bar, name, obnov, Window::named(window).get(), table});
    });
    names.routine("PRISMENU", &PRISMENU);
    names.routine("showPopup", &showPopup);
    names.routine("zmensd", &zmensd);
    names.routine("Konec", &Konec);
    names.routine("NACTIDBVETU", &NACTIDBVETU);
    names.routine("NAPLNDBVETU", &NAPLNDBVETU);
    names.routine("PRISDBVETU", &PRISDBVETU);
}

/// Formulas name the table, and give the columns' widths in pixels.
Value createValuePick(const QString& InSoubor, const QString& InTag, bool InTrid, bool InBezCesty,
                      const QString& InFiltr, const QString& InZobrPole, const QString& InZobrSirky,
                      const QString& InNavrat, const QString& InNadpis) {
    // Widths are converted by integer division: "70,50" gives columns of 10 and 7 characters, and
    // text that is not a number gives 0.
    constexpr int pixelsPerCharacter = 7;
    // InBezCesty leaves out the firm's folder, so InSoubor is then opened just as given.
    Cursor rows = openTable((InBezCesty ? QString() : session().gpathf) + InSoubor, InTag,
                            InTrid ? Direction::Descending : Direction::Ascending);
    rows.setFilter(InFiltr);
    PickOptions options{
        .fields = InZobrPole.split(u',', Qt::SkipEmptyParts), .navrat = InNavrat, .title = InNadpis};
    // An empty part takes no place: "70,,50" yields two widths, the second of them 7.
    for (const QString& width : InZobrSirky.split(u',', Qt::SkipEmptyParts))
        options.columns.emplace_back(width.toInt() / pixelsPerCharacter);
    // The cursor is moved into the window, so rows must not be used after this.
    return Window::createForName<vyberzcisl>(std::move(rows), options);
}

void registerDialogs(Registry& names) {
    names.window<konfirmwin, int>("konfirmwin");
    names.window<chybawin, QString, DocumentNumber>("chybawin");
    names.window<vratslevu>("vratslevu");
    names.window<vratdatum, Date>("vratdatum");
    // The types must follow what the launcher sends: SELJEDN gives the module, and showNamedWindow
    // puts the public name before it.
    names.window<seljedn, QString, QString>("seljedn");
    names.window<vyberfirmu>("vyberfirmu");
    // Goes through the factory, since the constructor takes an open cursor and PickOptions, which
    // a formula does not pass.
    names.objectClass("vyberzcisl", &createValuePick);
    names.window<crcwin, QString, int>("crcwin");
    names.window<exclbrwin, QString, QString>("exclbrwin");
    names.routine("OTEVRISOUBOR", &OTEVRISOUBOR);
}

} // namespace

void registerUi(Registry& names) {
    registerMenus(names);
    registerGrids(names);
    registerStatementCells(names);
    registerLaunchers(names);
    registerDialogs(names);
    registerProgressWindow(names);
    names.window<stoptool>("stoptool");
    // The object is created with make_shared and handed over in the Value, so it lives as long as
    // something still refers to it.
    names.objectClass("soubor",
                      [](const QString& file, const QString& tag, bool descending, const QString& folder) {
                          return Value(std::make_shared<soubor>(file, tag, descending, folder));
                      });
}

} // namespace tavelorn
