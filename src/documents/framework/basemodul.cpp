/*
 * Binds a module window to one unit of one module, and prints the document on which a header
 * cursor stands. The constructor finds the module's row and the unit, and init() refuses the
 * window or makes the unit current and opens its header table. A change of unit or module looks
 * the new unit up and repeats those context, table and colour steps. Session values are shared
 * between windows, so activation writes this window's unit back into them.
 */
#include "documents/framework/basemodul.h"

#include "codelists/firms/firm_editor.h"
#include "codelists/launchers/print_tables.h"
#include "codelists/launchers/printing.h"
#include "core/access/rights.h"
#include "core/messages.h"
#include "core/open_tables.h"
#include "documents/framework/document_opening.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "ui/launchers/launchers.h"
#include "ui/windows/captions.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

void callHook(const QString& setting, const Unit& unit, const QString& name) {
    // A blank setting means that the place has no hook. The function gets the window's public name
    // as its one argument, and its result is ignored.
    if (const QString function = IsprisText(setting, placeOf(unit)); !function.trimmed().isEmpty())
        registry().call(function.trimmed(), {name});
}

QString headerStemOf(const Unit& unit) {
    return unit.moduleRow()[symods::soubor].trimmed();
}

/// A module that keeps no stock (or no ledger) of its own works in the stock (or accounting) set that was
/// current when its window opened, and keeps it for the window's life.
Unit inTheSetsItFinds(Unit unit) {
    const Session& now = session();
    Sets sets = unit.sets();
    // With gskakt "03" and gskciakt empty, both stock and items become "03". With gskakt empty the
    // unit keeps its own sets.
    if (!unit.moduleRow()[symods::issklad] && unit.module() != "SK" && !now.gskakt.isEmpty()) {
        sets.stock = now.gskakt;
        sets.items = now.gskciakt.isEmpty() ? now.gskakt : now.gskciakt;
    }
    if (!unit.moduleRow()[symods::isuc] && unit.module() != "UC" && !now.gucakt.isEmpty())
        sets.accounting = now.gucakt;
    return unit.withSets(std::move(sets));
}

} // namespace

basemodul::basemodul(const QString& name, const QString& module, const QString& unit, Live<QString> caption,
                     WithoutModuleRow withoutRow)
    : mainform(caption.get().isEmpty() ? Live<QString>([this] { return captionText(); }) : std::move(caption),
               name),
      modul_(upper(module)), Jednno(unit.trimmed().isEmpty() ? session().currentUnit(Modul) : unit),
      withoutRow_(withoutRow) {
    // Taken before any unit colour is applied, because takeUnitColour() returns to it for a unit
    // whose colour is 0.
    firmColour_ = background();
    Database& firm = session().firm();
    moduleFound_ = openTable(symods::table, "kod").seek(Modul);
    // Without its row the module reads as one with no header table, stock or ledger of its own.
    if (moduleFound_ || withoutRow_ == WithoutModuleRow::Opens) {
        if (std::optional<Unit> found = Unit::find(firm, Modul, Jednno))
            unit_ = inTheSetsItFinds(std::move(*found));
    }
    // The properties read the members at each call, so formulas see the new values after
    // changeModule(). Those that need the unit answer with an empty text while there is none.
    property({"modul", [this] { return Modul; }, nullptr});
    property({"jednno", [this] { return Jednno; }, nullptr});
    property({"wdno", [this] { return unit_ ? wdno() : QString(); }, nullptr});
    property({"dono", [this] { return unit_ ? unit_->sets().documents : QString(); }, nullptr});
    property({"obno", [this] { return unit_ ? unit_->partnerUnit() : QString(); }, nullptr});
    property({"skno", [this] { return unit_ ? unit_->sets().stock : QString(); }, nullptr});
    property({"ucno", [this] { return unit_ ? unit_->sets().accounting : QString(); }, nullptr});
    property({"soubor", [this] { return unit_ ? headerStemOf(*unit_) : QString(); }, nullptr});
    property({"primin", [this] { return unit_ ? unit_->moduleRow()[symods::primin].trimmed() : QString(); },
              nullptr});
    property({"aktdoali", [this] { return headersAlias(); }, nullptr});
}

QString basemodul::wdno() const {
    // A layout number below 1 counts as 1, so 0 gives "01" and 12 gives "12". The unit must exist.
    return zeroPadded(std::max(unit_->row()[syjedn::wdno], 1), 2);
}

bool basemodul::init() {
    keepWorkingDateToday();
    // Tested before the unit, which is also empty in this case, so that the message names the
    // missing module.
    if (!moduleFound_ && withoutRow_ == WithoutModuleRow::Refused)
        return Chyba("SYSTEM", 2), false;
    if (!unit_)
        return Chyba("SYSTEM", 4), false;
    ulozjedn();
    setjedn();
    if (!headerStemOf(*unit_).isEmpty()) {
        // The hook runs with the unit already current but before the header table is open.
        callHook("INITMODUL", *unit_, publicName());
        openHeaderTable();
    }
    takeUnitColour();
    return initmodul();
}

void basemodul::openHeaderTable() {
    // The old table is let go before the next is opened, so references taken from headers() end
    // here.
    headers_.reset();
    const QString order = unit_->moduleRow()[symods::primin].trimmed();
    headers_ =
        std::make_unique<soubor>(unit_->firm().open(headerStemOf(*unit_) + unit_->sets().documents, order));
}

void basemodul::takeUnitColour() {
    const int colour = unit_->row()[syjedn::barvaokna];
    setBackground(colour != 0 ? std::optional(Color::fromNumber(colour)) : firmColour_);
}

bool basemodul::changeUnit(const QString& unit) {
    return changeModule(Modul, unit);
}

bool basemodul::changeModule(const QString& module, const QString& unit) {
    // The lookup comes first, so a failure leaves the window on its old unit with its table open.
    std::optional<Unit> chosen = Unit::find(session().firm(), upper(module), unit);
    if (!chosen)
        return false;
    modul_ = chosen->module();
    Jednno = chosen->number();
    // The sets come from the session as it stands at the change. The module and number are read
    // above because this line moves the unit away.
    unit_ = inTheSetsItFinds(std::move(*chosen));
    ulozjedn();
    setjedn();
    if (headers_)
        openHeaderTable();
    takeUnitColour();
    return true;
}

void basemodul::setjedn() {
    makeCurrent(*unit_);
    session().gwdno = wdno();
}

QString basemodul::captionText() const {
    if (!unit_)
        return Modul;
    return unit_->module() + " - " + unit_->moduleRow()[symods::jmeno].trimmed() + " : " + unit_->number() +
           u' ' + unit_->row()[syjedn::nazev].trimmed();
}

bool basemodul::printingAvailable() {
    return registry().hasClass("tisk8");
}

void basemodul::dokltisk() {
    // Without a header table, or past its last row, nothing is printed and no message appears.
    if (!headers_ || headers().atEnd())
        return;
    printDocument(*unit_, headers());
}

namespace {

/// A credit note's items name the invoice items that they correct.
bool correctsAnInvoice(const Unit& unit, const DocumentNumber& document) {
    if (!unit.has(skuchb::table))
        return false;
    for (const Record& item : unit.open(skuchb::table, "cislouc").startingWith(document)) {
        // One item that names an invoice item is enough, so the walk stops there.
        if (!item[skuchb::oprcislo].isEmpty())
            return true;
    }
    return false;
}

/// The module's print of the unit's layout; a credit note's own where the catalogue has one, so that the
/// print manager starts on it.
QString printedReport(const Unit& unit, const DocumentNumber& document) {
    // For module "FV" and layout 3 the candidates are "FVDOBR03" and "FVDOKL03".
    const QString layout = zeroPadded(std::max(unit.row()[syjedn::wdno], 1), 2);
    const QString creditNote = unit.module() + "DOBR" + layout;
    if (correctsAnInvoice(unit, document) && isInReportCatalogue(creditNote))
        return creditNote;
    return unit.module() + "DOKL" + layout;
}

} // namespace

void printDocument(const Unit& unit, const Cursor& headers) {
    tellMissingParticulars(unit, headers.record());
    const DocumentNumber document = headers[sypohb::doklad];
    const std::optional<Value> recipient = recipientAddress(unit, headers.record());
    // The print walks a cursor of its own, over this one header where the table lets it; the caller's stays
    // where it is, with its relations.
    Cursor header = headers.clone();
    // A table without this tag is passed on whole, and the condition given to the print manager
    // picks the document.
    if (header.hasTag("doklad"))
        header.orderBy("doklad").setRange({KeyPiece(document)});
    const QString alias = uniqueName();
    OpenF printed{alias, std::move(header)};
    const DocumentPrintTables tables(unit, alias);
    const Scope lent{{"_tisteny_doklad", printedName(headers.record())},
                     {"tiskdoklad", document},
                     {"_adresa_prijemce", recipient.value_or(Value(false))}};
    // The manager finds the address by a formula; the address itself is never part of its text.
    if (recipient)
        variables::publish({"URCI_ADRESU", "m._adresa_prijemce"});
    // Declared after lent, so it runs first on leaving, even by an exception: the formula is
    // withdrawn before the variable it names.
    const auto forget = qScopeGuard([] { variables::release("URCI_ADRESU"); });
    showPrintManager(printedReport(unit, document), alias, "DOKLAD = m.tiskdoklad", "tisk_dokladu");
}

void basemodul::whenActivated(bool firstTime) {
    // Comes before activated(), so that the subclass already works in this window's unit.
    if (unit_)
        setjedn();
    activated(firstTime);
}

void basemodul::whenClosed() {
    // The subclass closes first, while headers() is still usable; the hook runs once the table is
    // gone.
    destrmodul();
    headers_.reset();
    if (unit_)
        callHook("DESTMODUL", *unit_, publicName());
}

} // namespace tavelorn
