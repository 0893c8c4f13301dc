/*
 * Runs the entry of a document's partner, typed, listed or picked in a combo, through to the
 * header and the items. A changed code passes the credit check first, then the unit's own
 * procedure, then the base check; a refusal of credit keeps the later steps from running. The
 * controls work on the same header record: a change of partner unit empties the code, and the list
 * button tells the code field that a choice is coming before it opens the list.
 */
#include "documents/fields/header/partner_controls.h"

#include "rules/module_kinds.h"

#include "core/access/rights.h"
#include "core/hooks.h"
#include "documents/checks/credit.h"
#include "documents/fields/header/header_context.h"
#include "documents/fields/header/header_field.h"
#include "documents/fields/header/partner_fill.h"
#include "handles/obprtn.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"

namespace tavelorn {
namespace {

/// A document without a number yet is known by its module and unit.
QString numberForChecks(const EditedDocument& doc) {
    if (!doc.number().isEmpty())
        return doc.number().text();
    // Eight blanks hold the place of the part not yet given out, so the credit check still gets a
    // number that names module and unit.
    return doc.unit().module() + doc.unit().number() + QString(8, u' ');
}

bool takenByHook(EditedDocument& doc, const Control& control, std::vector<Value> arguments) {
    const UnitScope current(doc.unit());
    return VObj({"SYPOHB", control.name(), "S"}, arguments);
}

} // namespace

void partnerToItems(EditedDocument& doc) {
    if (!doc.hasCopies())
        return;
    Cursor& items = doc.items();
    // The walk moves the document's own cursor, so the place is remembered here and restored at
    // the end; 0 means there was no current item.
    const RecordNumber current = items.recordNumber();
    const QString partner = doc.header()[sypohb::prkod];
    for (const Record& item : items.all()) {
        if (item.has(skuchb::prkod))
            items.update({{skuchb::prkod, partner}, {skuchb::zmena, true}});
    }
    if (current != 0)
        items.goTo(current);
}

// dokprkod

dokprkod::dokprkod() {
    upper();
    length(10);
}

void dokprkod::onEnter() {
    HeaderTextBox::onEnter();
    // Stays set until a check runs; onLeave puts the value of the entry back if it is still set.
    pending_ = true;
}

bool dokprkod::passesCreditCheck(bool changed) {
    EditedDocument& doc = headerDocument(*this);
    const QString code = doc.header()[sypohb::prkod];
    // A traveller is paid, never given credit.
    if (isTravel(doc.unit().moduleRow()) || isSupplierSide(doc) || !changed ||
        !Ispris("KREDITINFO", placeOf(doc.unit())))
        return true;
    if (!creditChecked_.isEmpty() && creditChecked_ == code)
        return true;
    if (!KONTRDOKLKREDIT(doc.unit().firm(), doc.unit().sets().documents, DocumentNumber(numberForChecks(doc)),
                         code, doc.header()[sypohb::prno]))
        return false;
    // Kept only after a passed check, so a refused partner is tested again at the next try.
    creditChecked_ = code;
    return true;
}

Verdict dokprkod::check() {
    pending_ = false;
    // A code chosen in the list is a change, even when it is the one that stood there.
    changed_ = value() != entryMemory() || std::exchange(fromList_, false);
    EditedDocument& doc = document();
    const QString code = doc.header()[sypohb::prkod];
    // Passing over a partner not yet entered, as Tab does, is not asking for the list of partners.
    if (!changed_ && code.isEmpty())
        return true;
    if (!passesCreditCheck(changed_))
        return false;

    // An unchanged code that is not empty gets this far as well. The procedure's result is not
    // looked at.
    if (const QString procedure = IsprisText("PRKODFCE", placeOf(doc.unit())).trimmed();
        !procedure.isEmpty() && !code.isEmpty())
        registry().call(procedure, {code});
    return HeaderTextBox::check();
}

// The five values stand in the order of V_PRKOD's parameters: code, partner unit, header, path and
// change.
std::vector<Value> dokprkod::hookArguments() {
    const EditedDocument& doc = document();
    const Record& header = doc.header();
    // The change travels as 1 or 0, since a logical argument does not reach the hook.
    return {Value(header[sypohb::prkod]), Value(header[sypohb::prno]), Value(headerPath(doc)),
            Value(path() + ".value"), Value(changed_ ? 1 : 0)};
}

Verdict dokprkod::checkAfterHook() {
    partnerToItems(document());
    return true;
}

void dokprkod::onLeave() {
    // Only code moves the focus away without a validation; what it leaves behind is the value of the entry.
    if (pending_)
        setValue(entryMemory());
    pending_ = false;
    HeaderTextBox::onLeave();
}

// dokprkod1

dokprkod1::dokprkod1() {
    isupper();
}

void dokprkod1::onPlaced() {
    const Unit unit = headerUnit(*this);
    from(unit, obprtn::table, "partner", {obprtn::kod, obprtn::nazev});
    // A function rather than a fixed text, so the prefix follows the partner unit that the header
    // has when it is asked for.
    predpona([this] { return padded(headerDocument(*this).header()[sypohb::prno], 2); });
}

Verdict dokprkod1::check() {
    if (!novecombo::check())
        return false;
    EditedDocument& doc = headerDocument(*this);
    const Record& header = doc.header();
    takenByHook(doc, *this,
                {Value(header[sypohb::prkod]), Value(header[sypohb::prno]), Value(headerPath(doc))});
    return true;
}

// dokprno

dokprno::dokprno() = default;

void dokprno::onPlaced() {
    from(syjedn::table, "jednno", {syjedn::jednno, syjedn::nazev});
    only([](const Record& unit) { return unit[syjedn::modul] == u"OB"; });
    setVisible([this] {
        const EditedDocument* doc = loadedDocument(*this);
        return doc && doc->header().has(sypohb::prno) && Ispris("ZMENPRNO", placeOf(doc->unit()));
    });
}

void dokprno::onEnter() {
    atEntry_ = headerDocument(*this).header()[sypohb::prno];
}

Verdict dokprno::check() {
    EditedDocument& doc = headerDocument(*this);
    // A code belongs to its partner unit, so the old one goes with a change of unit; confirming
    // the same unit keeps it.
    if (doc.header()[sypohb::prno] != atEntry_)
        doc.header().set(sypohb::prkod, QString());
    return maincombo::check();
}

// dokprcisl

dokprcisl::dokprcisl() {
    setCaption("...");
    withoutValidation();
}

void dokprcisl::click() {
    EditedDocument& doc = headerDocument(*this);
    Control* code = sibling(*this, "prkod");
    if (!code)
        return;
    // The flag has to be set before the list opens, as the check reads it once the choice arrives;
    // another kind of code control has no such flag.
    if (auto* box = dynamic_cast<dokprkod*>(code))
        box->comesFromList();
    code->setFocus();
    showPartnerList(doc, doc.header()[sypohb::prkod], code->path() + ".value");
}

} // namespace tavelorn
