/*
 * Lists the partners of a partner unit, opens their cards and retires them. genfiltr() turns the
 * filter panel into a condition and gives the grid a fresh filtered cursor in rows_, apart from
 * the header cursor. findSelected() carries the user's choice from the grid to the header cursor.
 * dokledit() reads the partner from there, so its callers must have had success from
 * findSelected() first, while vyradit() calls it itself. A change of unit goes through seljedn(),
 * which rebuilds the list once changeUnit() has succeeded.
 */
#include "documents/registers/partner_register.h"

#include "core/access/edit_lock.h"
#include "core/access/rights.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "handles/listrow.h"
#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/forms/desktop.h"
#include "platform/forms/menu.h"
#include "platform/forms/prompter.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "ui/grids/search.h"
#include "ui/launchers/documents.h"
#include "ui/launchers/launchers.h"
#include "ui/menus/menus.h"
#include "ui/windows/captions.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

const QString retiredName = "OBPRTN00";

/// The fields of a partner that outlive its retirement.
TableDefinition retiredDefinition() {
    std::vector<FieldDefinition> fields;
    for (const auto& [name, type] : std::vector<std::pair<const char*, const char*>>{
             {"KOD", "C 10"},      {"NAZEV", "C 70"},   {"ULICE", "C 70"},     {"MESTO", "C 30"},
             {"PSC", "C 10"},      {"STAT", "C 30"},    {"PRNAZEV", "C 70"},   {"PRULICE", "C 70"},
             {"PRMESTO", "C 30"},  {"PRPSC", "C 10"},   {"PRSTAT", "C 30"},    {"ICO", "C 10"},
             {"DIC", "C 14"},      {"TEL", "C 20"},     {"FAX", "C 20"},       {"KONTAKT", "C 20"},
             {"TEL2", "C 20"},     {"EMAIL", "C 50"},   {"KOMENTAR", "C 100"}, {"CUCET1", "N 6,0"},
             {"CUCET2", "N 10,0"}, {"CUCET3", "N 4,0"}, {"BAUCET", "C 35"}})
        fields.push_back(FieldDefinition::parse(name, type));
    // retiredPartners() opens the table in the order of the tag KOD, so that tag must stay in the
    // definition.
    return {.name = retiredName,
            .fields = std::move(fields),
            .tags = {{"KOD", "KOD"}, {"ICO", "ICO"}, {"DIC", "DIC"}},
            .free = true};
}

} // namespace

Formula partnerCondition(const QString& unit, const PartnerFilter& filter) {
    if (!filter.byCode && !filter.byIco && !filter.byKind)
        return {};
    // The = matches a beginning. For unit "01" and code "AB", reg_kod is "01AB", which leaves the
    // codes of that unit starting with AB. With byCode off it is just "01", which still holds the
    // other two parts to the unit.
    QString text = "JEDNNO + KOD = reg_kod";
    if (filter.byIco)
        text += " .AND. JEDNNO + ICO = reg_ico";
    // A kind other than 2 counts as customers.
    if (filter.byKind)
        text += filter.kind == 2 ? " .AND. DODAVATEL" : " .AND. ODBERATEL";
    // Both values are bound whichever parts are on; reg_ico goes unused when the text does not
    // mention it.
    return Formula(text)
        .with("reg_kod", unit + (filter.byCode ? filter.code.trimmed() : QString()))
        .with("reg_ico", unit + filter.ico.trimmed());
}

Cursor retiredPartners() {
    Database& installation = Database::at("MAIN\\");
    if (!installation.has(retiredName))
        installation.create(retiredDefinition());
    return installation.open(retiredName, "KOD");
}

obmodul::obmodul(const QString& name, const QString& module, const QString& unit)
    : basemodul(name, module, unit) {
    property("doklwin", doklwin);
    property("menupop", menupop);
    property({"dofiltr", [this] { return dofiltr.text(); }, nullptr});
    property({"aktali", [this] { return headersAlias(); }, nullptr});
    method("genfiltr", [this] { genfiltr(); });
    method("doklins", [this] { doklins(); });
}

void obmodul::ulozjedn() {
    // The class depends on the unit, so it is looked up again at each call, while a menu name that
    // is already set is kept. Module "OB" gives "OBMENU".
    doklwin = documentClass(Modul, Jednno);
    if (menupop.isEmpty())
        menupop = Modul + "MENU";
}

// The look

Layout obmodul::layout() {
    const auto rebuild = [this] { genfiltr(); };
    maingrid& list = listGrid("partneri", {"OB", "PRTN"}).hlklic("NRREC").jinahlava(Headers::mainhlava);
    list.over(rows_).lines(16).activated([this] {
        if (registry().hasClass(cardClass()) && findSelected())
            dokledit();
    });
    // genfiltr() and initmodul() use grid_ without a check, so the layout must be built before
    // either runs.
    grid_ = &list;
    return Column{
        Row{"Vybrat dle",
            field("ipartner", filter.byCode)
                .caption("Partnera")
                .toolTip("Povolí příp. zakáže filtrování partnerů dle kódu partnera")
                .changed(rebuild),
            field("partner", filter.code)
                .length(10)
                .upper()
                .toolTip("Filtr dle kódu partnera")
                .enabled([this] { return filter.byCode; })
                .left(rebuild),
            field("iico", filter.byIco).caption("IČO").changed(rebuild),
            field("ico", filter.ico)
                .length(10)
                .mask("9999999999")
                .enabled([this] { return filter.byIco; })
                .left(rebuild),
            field("ityp", filter.byKind)
                .caption("Typu partnera")
                .toolTip("Povolí příp. zakáže filtrování partnerů dle typu partnera.")
                .changed(rebuild),
            field<OptionGroup>("typ", filter.kind)
                .options({Option("Odběratel").withToolTip("Vyfiltrování odběraletů"),
                          Option("Dodavatel").withToolTip("Vyfiltrování dadavatelů")})
                .enabled([this] { return filter.byKind; })
                .changed(rebuild),
            spacer()},
        Layout(list).stretch(1),
        Buttons{
            button("novy", "\\<Nový partner",
                   [this] {
                       grid_->setFocus();
                       doklins();
                   })
                .icon("list-add")
                .toolTip("Vložení nového partnera")
                .enabled([this] { return mayInsert_; })
                .visible([this] { return registry().hasClass(doklwin); }),
            button("detail", "\\<Partner",
                   [this] {
                       if (findSelected())
                           dokledit();
                   })
                .icon("document-open")
                .toolTip("Detailní zobrazení patnera")
                .visible([this] { return registry().hasClass(cardClass()); }),
            button("vyradit", "Vyřadit pa\\<rtnera", [this] { vyradit(); })
                .icon("edit-delete")
                .toolTip("Vyřazení partnera")
                .visible([this] { return mayRetire(); }),
            button("aktjedn", "Změna \\<aktuální jednotky", [this] { chooseUnit(); })
                .toolTip("Výběr aktuální jednotky tohoto modulu"),
            button("menu", "\\<Menu sestav", [this] { doklmenu(); }).visible([this] {
                return hasPopup(menupop);
            }),
            button("aktual", "A\\<ktualizovat",
                   [this] {
                       // The name is lent for the popup and goes when the handler ends; the list
                       // is built anew after the popup.
                       const Scope lent{{"gcislobj", publicName()}};
                       showPopup("SYCISL");
                       genfiltr();
                   })
                .visible(hasPopup("SYCISL")),
            spacer(),
            closeButton("konec", CB_KONEC),
        },
    };
}

bool obmodul::initmodul() {
    // The button for a new partner reads this stored answer, so chooseUnit() has to ask again
    // after a change of unit. mayRetire() asks each time instead.
    mayInsert_ = Ispris("INS", {.module = Modul, .unit = Jednno});
    setShownData(ShownData::List);
    genfiltr();
    rows_->top();
    grid_->becomeCurrent();
    return true;
}

// The list

void obmodul::genfiltr() {
    const BusyCursor busy;
    // The key is taken before rows_ is replaced, as the new cursor knows nothing of the old place.
    // Both fields are padded, so that unit and code keep their positions in the joined key.
    const QString selected = rows_ && !rows_->atEnd() ? rows_->record().padded(obprtn::jednno) +
                                                            rows_->record().padded(obprtn::kod)
                                                      : QString();
    dofiltr = partnerCondition(Jednno, filter);
    Cursor listed = headers().openAgain("partner");
    listed.setFilter(dofiltr);
    rows_ = std::move(listed);
    // The selection survives when the partner still passes the new filter. Otherwise, and on the
    // first run, the list starts at its top.
    if (selected.isEmpty() || !rows_->seekKey({selected}) || !rows_->found())
        rows_->top();
    grid_->reload();
}

/// The partner that the user chose, even where another login has deleted it since and the grid has moved on.
bool obmodul::findSelected() {
    const StoredRow* vanished = grid_ ? grid_->vanishedRow() : nullptr;
    // A vanished row goes on to the seek below, which decides whether the partner still exists.
    // Without one, the cursor must stand on a live row.
    if (!vanished && (!rows_ || rows_->atEnd() || rows_->isDeleted())) {
        Chyba("SYMODS", 7);
        return false;
    }
    const Record& chosen = vanished ? vanished->record : rows_->record();
    // The search runs on a cursor of its own, so headers() moves only when the partner is found.
    // The key is read from chosen before genfiltr() replaces rows_, which chosen may refer to.
    Cursor partner = headers().openAgain("partner");
    if (!partner.seek(chosen[obprtn::jednno], chosen[obprtn::kod])) {
        Chyba("SYMODS", 7);
        genfiltr();
        return false;
    }
    headers().goTo(partner.recordNumber());
    return true;
}

// Cards

void obmodul::dokledit() {
    const QString key = headers().record().padded(obprtn::jednno) + headers().record().padded(obprtn::kod);
    // The window's name is made from unit and code, so a partner whose card is open gets that card
    // back, and no second lock is tried for.
    const QString name = partnerWindowName(key);
    if (const auto open = Window::named(name)) {
        open->show();
        return;
    }
    Cursor partner = headers().clone();
    // The card lets go of the lock when it closes, but one that never opens cannot.
    const bool locked = Ispris("EDIT", {.module = Modul, .unit = Jednno}) && ZamkniD(partner);
    auto unlock = qScopeGuard([&] {
        if (locked)
            guarded([&] { OdemkniD(partner); });
    });
    // The card opens even when the lock was not gained, which !locked tells it. Once it is open
    // the lock is the card's to release, so the guard is dismissed.
    if (showNamedWindow(name, cardClass(), {Modul, Jednno, 0, key, !locked, false, false, publicName()}))
        unlock.dismiss();
}

// Looked up under "OB" whatever the window's module, unlike doklwin, which goes by Modul.
QString obmodul::cardClass() const {
    return documentClass("OB", Jednno, "obdoklad01");
}

void obmodul::doklins() {
    // The name carries the unit but no partner: unit "01" gives "N_OB01", so a second call names
    // the same window.
    showNamedWindow("N_OB" + Jednno, doklwin, {Modul, Jednno, 0, 0, 0, 0, 0, publicName()});
}

/// The right is that of the unit shown now, which the user may have changed since the register opened.
bool obmodul::mayRetire() const {
    return Ispris("VYRADIT", {.module = Modul, .unit = Jednno});
}

void obmodul::vyradit() {
    // Asked here as well, because the method is public and can be called without the button.
    if (!mayRetire())
        return;
    // Opened before anything is asked or removed, so that a failure here leaves the partner
    // untouched.
    Cursor retired = retiredPartners();
    if (!findSelected())
        return;
    const Record partner = headers().record();
    // A single document of the unit with this code is enough to keep the partner.
    if (unit().open(sypohb::table, "partner").seek(partner[obprtn::kod])) {
        Chyba("SYSTEM", 124);
        genfiltr();
        return;
    }
    if (Chyba("SYSTEM", 14)) {
        // No transaction spans both folders: the copy is kept first, so that a failure loses nothing.
        retired.insert(partner);
        Cursor doomed = headers().clone();
        GuardedTransaction transaction(doomed.database());
        // Another login may have deleted the partner while the question stood open, so the row is
        // read again and deleted only if it is still there.
        doomed.refresh();
        if (!doomed.isDeleted())
            MainDele(doomed);
        transaction.commit();
    }
    genfiltr();
}

// Units

void obmodul::chooseUnit() {
    Menu& units = defineMenu("reg_jednotky");
    Cursor rows = unit().firm().open(syjedn::table.inSet("00"), "jednno");
    // Only the module's units that the user may look at are offered. The action captures the
    // number by value, because it runs after the loop has moved on.
    for (const Record& row : rows.startingWith(Modul)) {
        const QString number = row[syjedn::jednno];
        if (Ispris("LOOK", {.module = Modul, .unit = number}))
            units.add({.prompt = number + " " + row[syjedn::nazev].trimmed(),
                       .action = [this, number] { seljedn(number); }});
    }
    showMenu(units);
    releaseMenu("reg_jednotky");
    // The choice may have moved the window to another unit, where the right to insert can differ.
    mayInsert_ = Ispris("INS", {.module = Modul, .unit = Jednno});
}

void obmodul::seljedn(const QString& number) {
    Chyba("SYMODS", 4, {.notice = true});
    // The notice tells of the switch only while it runs, however it ends.
    const auto clear = qScopeGuard([] { prompter().clearNotice(); });
    // When the unit cannot be taken, the list stays as it was.
    if (!changeUnit(number))
        return;
    genfiltr();
    refresh();
}

// Its life

void obmodul::activated(bool firstTime) {
    // takeLookUpMark() stands first so that it runs on every activation; placed after !firstTime
    // it would be skipped the first time.
    if (!takeLookUpMark(*this) && !firstTime)
        genfiltr();
    grid_->becomeCurrent();
    setShownData(ShownData::List);
}

void obmodul::whenDeactivated() {
    // Puts the header cursor on the listed row, so that whatever reads the table under
    // headersAlias() finds the partner last stood on. At the end of the list the header cursor
    // stays where it was.
    if (rows_ && !rows_->atEnd())
        headers().goTo(rows_->recordNumber());
}

void obmodul::doklmenu() {
    showPopup(menupop);
}

} // namespace tavelorn
