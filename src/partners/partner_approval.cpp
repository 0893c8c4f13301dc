/*
 * Lays out the editor that approves a partner for a commodity or a goods item, and writes some of
 * the partner's own columns along with the approval. The approval row is record(); the partner's
 * row is a working copy, prkddata, read as the form is built and again when the partner code
 * changes. Saving has a fixed order: checkRow() takes the partner's edit lock, ulozakce() writes
 * through the locked cursor, and destrform() gives the lock back. loadedPartner_ keeps the copy as
 * it was read, and comparing the two decides whether the partner is locked and written at all.
 */
#include "partners/partner_approval.h"

#include "codelists/details/side_list.h"
#include "core/access/edit_lock.h"
#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/hooks.h"
#include "core/messages.h"
#include "handles/customer_price_fields.h"
#include "handles/obprtn.h"
#include "handles/obschk.h"
#include "handles/obschz.h"
#include "handles/skcisl.h"
#include "handles/skdopr.h"
#include "handles/skkomo.h"
#include "handles/skksci.h"
#include "handles/skskat.h"
#include "handles/skzcen.h"
#include "handles/ucplat.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/forms.h"
#include "platform/values/clock.h"
#include "pricing/prices/price_engine.h"
#include "ui/combos/code_combos.h"

namespace tavelorn {
namespace {

/// The approval lists offer the partners of this unit alone.
const QString approvedUnit = "01";

/// What the editors write to the partner, and nothing else of it.
const std::vector<FieldHandle> partnerColumns{
    obprtn::komentar, obprtn::prnazev, obprtn::prulice, obprtn::prmesto,  obprtn::prpsc,
    obprtn::prstat,   obprtn::oplatba, obprtn::ospllen, obprtn::odoprava, obprtn::ofob,
    obprtn::omisto,   obprtn::operiod, obprtn::odoklno, obprtn::odokldat, obprtn::ozcena};

const ApprovalSubject byCommodity{"Schvalení partnera", "Kód \\<komodity", obschk::komodita, false};
const ApprovalSubject byItem{"Schválení partnera", "Kód \\<zboží", obschz::kod, true};

} // namespace

obonkoed::obonkoed(const EditorCall& call) : obonkoed(call, byCommodity) {}

// The base is initialised before subject_, so the title is read from the parameter before
// std::move takes its contents.
obonkoed::obonkoed(const EditorCall& call, ApprovalSubject subject)
    : baseedit(call, subject.title, KeyCheck{}), subject_(std::move(subject)) {}

obonko1ed::obonko1ed(const EditorCall& call) : obonkoed(call, byItem) {}

// The look

Layout obonkoed::fields() {
    // The pages below tie their fields to prkddata, so the partner has to be read before they are
    // built.
    loadPartner();
    // The box stores the bare code in the approval, without the unit, which is why seekPartner()
    // has to work out the unit again.
    const auto partners = [] {
        return std::move(openTable(obprtn::table, "partner").setRange({approvedUnit}));
    };
    return Column{
        Form{
            {"Kód \\<partnera",
             field<maincombo>(obschk::prkod).from(partners, {obprtn::kod, obprtn::nazev}).changed([this] {
                 partnerChosen();
             })},
            {subject_.caption, subjectBox()},
        },
        Pages{
            Page{"Obchodní informace", tradePage()}.named("obchod"),
            Page{"Příjemce", recipientPage()}.named("sklad"),
            Page{"Odběratel", customerPage()}.named("odb"),
            Page{"Ceny", pricesPage()}.named("ceny"),
        }
            .named("info")
            .stretch(1),
    };
}

// A new item reloads the prices because in that editor the list is linked by item as well as by
// partner; a commodity takes no part in the link. prices_ is still null when this box is built,
// but the handler reads it later, after pricesPage() has set it.
Layout obonkoed::subjectBox() {
    if (subject_.byItem)
        return field<maincombo>(obschz::kod)
            .from(unit(), skcisl::table, "kod", {skcisl::kod, skcisl::popis})
            .changed([this] { prices_->load(record(), true); });
    return field<maincombo>(obschk::komodita)
        .from(unit(), skkomo::table, "komodita", {skkomo::komodita, skkomo::popis, skkomo::prefkod});
}

Layout obonkoed::tradePage() {
    const auto shown = [this](auto handle) { return Layout(field(prkddata, handle)).readOnly(); };
    return Form{
        {"Obchodní název", shown(obprtn::nazev).stretch(1)},
        {"Ulice", shown(obprtn::ulice)},
        {"Město", shown(obprtn::mesto), "PSČ", shown(obprtn::psc)},
        {"Stát", shown(obprtn::stat)},
        {"IČO", shown(obprtn::ico), "DIČ", shown(obprtn::dic)},
        {"Telefon", shown(obprtn::tel), "Fax", shown(obprtn::fax)},
        {"P\\<oznámka",
         Layout(field(prkddata, obprtn::komentar)).readOnly([this] { return !mayEditPartner(); })},
    };
}

Layout obonkoed::recipientPage() {
    // The condition is passed as a function, since choosing another partner can change the answer
    // of mayEditPartner() while the form is open.
    const auto edited = [this](auto handle) {
        return Layout(field(prkddata, handle)).readOnly([this] { return !mayEditPartner(); });
    };
    return Form{
        {"\\<Název", edited(obprtn::prnazev).stretch(1)},
        {"Uli\\<ce", edited(obprtn::prulice)},
        {"\\<Město", edited(obprtn::prmesto), "PS\\<Č", edited(obprtn::prpsc)},
        {"S\\<tát", edited(obprtn::prstat)},
    };
}

Layout obonkoed::customerPage() {
    const auto locked = [this] { return !mayEditPartner(); };
    return Form{
        {"Doba splatnosti",
         Layout(field<Spinner>(prkddata, obprtn::ospllen).range(0, 1000)).readOnly(locked)},
        {"Ručení", Layout(field(prkddata, obprtn::ofob)).readOnly(locked)},
        {"Typ platby", Layout(field<maincombo>(prkddata, obprtn::oplatba)
                                  .from(unit(), ucplat::table, "platba", {ucplat::platba, ucplat::popis}))
                           .readOnly(locked)},
        {"Typ dopravy", Layout(field<maincombo>(prkddata, obprtn::odoprava)
                                   .from(unit(), skdopr::table, "doprava", {skdopr::doprava, skdopr::popis}))
                            .readOnly(locked)},
        {"Odb.perioda", Layout(field<Spinner>(prkddata, obprtn::operiod).range(0, 999)).readOnly(locked)},
        {"Místo dodání", Layout(field(prkddata, obprtn::omisto)).readOnly(locked)},
        {"Odb.objednávka", Layout(field(prkddata, obprtn::odoklno)).readOnly(locked), "ze dne",
         Layout(field(prkddata, obprtn::odokldat)).readOnly(locked)},
        {customerDiscounts()},
    };
}

// These controls stay closed to editing because their columns are not in partnerColumns: a change
// made here would be neither noticed by partnerChanged() nor written by ulozakce().
Layout obonkoed::customerDiscounts() {
    const auto shown = [](auto& control) { return Layout(control).readOnly(); };
    return Group{"Odběratelské slevy",
                 Form{
                     {Layout(field<OptionGroup>(prkddata, obprtn::oslevsk)
                                 .options({"procenta", "skupina slevy", "typ dokl. slevy", "sl.na komodity"}))
                          .enabled(false)},
                     {"Sleva %", shown(field(prkddata, obprtn::oslevproc)), "Kategorie",
                      shown(field<maincombo>(prkddata, obprtn::oslkat)
                                .from(unit(), skskat::table, "slkat", {skskat::slkat, skskat::popis}))},
                     {"Typ dokl. slevy", shown(field(prkddata, obprtn::oslevtyp)), "Skupina sl. komodit",
                      shown(field<maincombo>(prkddata, obprtn::komosl)
                                .from(unit(), skksci::table, "komosl", {skksci::komosl, skksci::popis}))},
                     {shown(field(prkddata, obprtn::ozslevtyp).caption("Použ.z.slevy"))},
                 }};
}

Layout obonkoed::pricesPage() {
    prices_ = &sideList("zceny", unit().open(skzcen::table, "prkod"))
                   .linked(customer_price_fields::prkod, obschk::prkod)
                   .editedIn("pzcenydet")
                   .captions("\\<Nová ZC", "\\<Upravit ZC", "\\<Zrušit ZC")
                   .whenEmpty(1, 3);
    prices_->grid().showing({"SK", "ZCEN", "02"});
    if (subject_.byItem)
        prices_->linked(customer_price_fields::kod, obschz::kod);
    // By item, the button passes the approval's item as it stands at the click. By commodity there
    // is no single item to price, so one is picked into checkedItem_, which belongs to neither the
    // approval nor the partner.
    Layout check =
        subject_.byItem
            ? Layout(button("overit", "Ověření ceny", [this] { checkPrice(record()[obschz::kod]); }))
            : Layout(field<maincombo>("overovane", checkedItem_)
                         .from(unit(), skcisl::table, "kod", {skcisl::kod, skcisl::popis})
                         .changed([this] { checkPrice(checkedItem_); }));
    return Column{
        Form{
            {"Typ odb.ceny", Layout(field(prkddata, obprtn::ocena)).readOnly()},
            {Layout(field(prkddata, obprtn::ozcena).caption("Používat zákaznické ceny")).readOnly([this] {
                return !mayEditPartner();
            })},
        },
        Group{"Přehled zákaznických cen (ZC)", Layout(*prices_).stretch(1)}.stretch(1),
        Group{"Ověření ceny",
              Row{std::move(check),
                  computed("cenaover",
                           [this] { return checkedPrice_ ? Value(*checkedPrice_) : Value(QString()); })
                      .mask("999 999 999.99"),
                  spacer()}},
    };
}

/// The price that the partner would be offered today in crowns, by its price type and, with OZCENA, its
/// own prices first; only shown.
void obonkoed::checkPrice(const QString& code) {
    // An empty or unknown code clears the price, and pricesPage() then shows a blank instead of a
    // zero.
    Cursor goods = unit().open(skcisl::table, "kod");
    if (code.trimmed().isEmpty() || !goods.seek(code)) {
        checkedPrice_.reset();
    } else {
        // The price type is built from two parts: OCENA, padded to fill at least one place, then X
        // when OZCENA is set or a blank when it is not. OCENA "B" with OZCENA gives "BX"; an empty
        // OCENA without it gives two blanks. Both come from prkddata, so a tick that is not yet
        // saved already counts.
        const Terms terms{
            .priceType = PriceType::of(prkddata[obprtn::ocena].leftJustified(1) +
                                       (prkddata[obprtn::ozcena] ? u'X' : u' ')),
            .date = session().gdatum,
            .currency = {QString(), 1},
            .partner = record()[obschk::prkod],
        };
        checkedPrice_ = URCI_CENU(unit(), Card{"SK", goods.record()}, terms).amount;
    }
    refresh();
}

// The partner

bool obonkoed::mayEditPartner() const {
    return !look && prkddata.has(obprtn::kod) && !prkddata[obprtn::kod].isEmpty() && Ispris("EDIT", {"OB"});
}

/// The list offers the partners of unit 01, so the approval names that unit's partner when it holds the code;
/// an approval stored with a partner of another unit still finds that partner by its code alone.
bool obonkoed::seekPartner(Cursor& partners) const {
    // On success the cursor is left on the partner's row, which loadPartner() and checkRow() rely
    // on. A blank code is refused before any seek, so an approval without a partner gets an empty
    // row.
    const QString code = record().value("PRKOD").text().trimmed();
    if (code.isEmpty())
        return false;
    if (partners.seek(approvedUnit, code))
        return true;
    return partners.orderBy("prkod").seek(code);
}

void obonkoed::loadPartner() {
    Cursor partners = openTable(obprtn::table, "partner");
    prkddata = seekPartner(partners) ? partners.record() : partners.newRecord();
    // Both copies start equal, so partnerChanged() is false until a field is edited.
    loadedPartner_ = prkddata;
}

/// The partner's own columns are shown at once; what was typed for the previous one is dropped. So are the
/// prices: the list gives its rows the approval's partner as it saves them, and the rows of the partner
/// chosen before would move to this one.
void obonkoed::partnerChosen() {
    loadPartner();
    prices_->load(record(), true);
    refresh();
}

bool obonkoed::partnerChanged() const {
    // Values are compared, not keystrokes: a column typed over and then put back counts as
    // unchanged and causes neither a lock nor a write.
    for (const FieldHandle& column : partnerColumns)
        if (prkddata.value(column.name()) != loadedPartner_.value(column.name()))
            return true;
    return false;
}

/// The partner's columns are written under its edit lock, so that an open partner card cannot write over
/// them, nor they over what the card saves.
bool obonkoed::checkRow() {
    if (!baseedit::checkRow())
        return false;
    // With the partner's columns untouched, the approval can be saved without the right to edit
    // partners and while someone else holds the partner's lock.
    if (partnerChanged()) {
        if (!Ispris("EDIT", {"OB"})) {
            Chyba("OBSCHV", 1);
            return false;
        }
        Cursor partner = openTable(obprtn::table, "partner");
        // seekPartner() runs first to put the cursor on the row that ZamkniD() is to lock. A lock
        // kept from an earlier attempt is not taken again, and a refused one stops the save.
        if (seekPartner(partner) && !lockedPartner_) {
            if (!ZamkniD(partner))
                return false;
            lockedPartner_ = std::move(partner);
        }
    }
    // Approver and date are filled in together and once: a row that already names its approver
    // keeps both when it is edited later.
    if (record().value("SCHVALIL").text().trimmed().isEmpty()) {
        record().setValue("SCHVALIL", session().gaktjmeno);
        record().setValue("DATSCHVAL", Clock::today());
    }
    return true;
}

void obonkoed::ulozakce() {
    if (!lockedPartner_ || !partnerChanged())
        return;
    // The write starts from the locked cursor's row and replaces the listed columns alone, so the
    // rest of prkddata does not go back to the table.
    Record row = lockedPartner_->record();
    for (const FieldHandle& column : partnerColumns)
        row.setValue(column.name(), prkddata.value(column.name()));
    lockedPartner_->update(row);
    // The written values become the new baseline, so another call without further edits writes
    // nothing.
    loadedPartner_ = prkddata;
}

void obonkoed::destrform() {
    // A lock left from a save that stopped after checkRow() is given back here too.
    if (lockedPartner_)
        guarded([&] { OdemkniD(*lockedPartner_); });
}

} // namespace tavelorn
