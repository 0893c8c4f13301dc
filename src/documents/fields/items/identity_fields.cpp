/*
 * Controls of the item window that ask for the item's code, description and location, show its bar
 * code and open the code picker. They work on one shared `EditedItem`: its type decides which
 * list, which locations and which controls apply, while the look-up of codes is left to the
 * functions of item_identity. The picker button and the code field act as a pair: the button moves
 * the focus to the field, marks it and opens a list that writes into the field's value. The
 * field's next entry then treats that value as a change, so that it is checked like a typed code.
 */
#include "documents/fields/items/identity_fields.h"

#include "core/access/rights.h"
#include "documents/fields/items/item_identity.h"
#include "handles/card_fields.h"
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "pricing/card.h"
#include "ui/launchers/code_lists.h"

namespace tavelorn {
namespace {

using namespace skpzhb;

// The least width; a longer stored code widens the field in `onEnter`.
const int codeLength = 15;

QString typeOf(const EditedItem& entry) {
    return entry.item[typ].trimmed();
}

/// The list of the item's type that a picker shows, its code written into the window's code field.
CodeListCall pickerCall(const EditedItem& entry, Window& window) {
    const QString type = typeOf(entry);
    const bool goods = type == u"SK";
    const Session& now = session();
    // Goods look in the set that `acceptLocation` left in gskciakt, and in gskakt while that is
    // empty; other types use gskakt. The type also builds the names: SK gives the list SKCISL and
    // the editor SKCZED.
    CodeListCall call{.code = type + "CISL",
                      .caption = goods ? "Číselník zboží" : "Číselník výkonů",
                      .unit = goods ? (now.gskciakt.isEmpty() ? now.gskakt : now.gskciakt) : now.gskakt,
                      .tag = "KOD",
                      .editor = type + "CZED",
                      .target = window.path() + ".kod.value",
                      .keyField = "KOD",
                      .location = entry.item[lokace]};
    if (Ispris("VYBDLEKOMO", placeOf(entry.unit())))
        call.commodity = entry.document.header()[sypohb::prkod];
    return call;
}

/// The structured list of goods and services, under the right STRUKTURCI.
std::optional<CodeListCall> structuredCall(const EditedItem& entry, Window& window) {
    const QString type = typeOf(entry);
    const RightPlace stock = placeOf(entry.unit(), "SK");
    // Goods need STRUKTURCI alone, VK needs ROZKLVKNE as well, and other types get nothing, so
    // that the button falls back to the plain list.
    if (!Ispris("STRUKTURCI", placeOf(entry.unit())) ||
        !(type == u"SK" || (type == u"VK" && Ispris("ROZKLVKNE", placeOf(entry.unit())))))
        return std::nullopt;
    CodeListCall call{.code = "SKVKUS",
                      .caption = type == u"SK" ? "Číselník zásob" : "Číselník výkonů",
                      .unit = session().gskakt,
                      .tag = "KOD",
                      .editor = type + "CZED",
                      .target = window.path() + ".kod.value",
                      .keyField = "KOD",
                      .date = entry.document.header()[sypohb::phdat],
                      .location = entry.item[lokace]};
    if (type == u"VK")
        call.start = IsprisText("VKVKUS", stock);
    return call;
}

// Picks just the window class; the list code in the call stays SKVKUS either way.
QString structuredClass(const EditedItem& entry) {
    return typeOf(entry) == u"SK" && Ispris("SKVKUS1", placeOf(entry.unit(), "SK")) ? "SKVKUS1" : "SKVKUS";
}

/// The list of goods and services, in the plain code-list window until it has a class of its own.
void showGoodsList(const CodeListCall& call) {
    if (registry().hasClass("SKCISL"))
        GENCISLCLAS("SKCISL", call);
    else if (registry().hasClass("sycisl"))
        GENCISL(call);
}

/// The picker of a code that was not found. Only a modal document can wait for the user's choice; in any
/// other the choice comes later into the code field, which checks it then.
std::optional<QString> pickForCode(EditedItem& entry, Window& window, const QString& typed) {
    CodeListCall call = pickerCall(entry, window);
    call.start = typed;
    call.date = entry.item[datusk];
    showGoodsList(call);
    if (!window.isModal())
        return std::nullopt;
    // `acceptCode` seeks this text in the code list again, so a picker closed without a valid
    // choice still ends in a refusal.
    return window.record()[kod];
}

bool isFollowedByPicker(const Control& control) {
    const Control* parent = control.parent();
    if (!parent)
        return false;
    const auto& siblings = parent->children();
    // The last child has no follower, hence `i + 1 < size`; written as `size - 1`, the bound would
    // wrap round on an empty list.
    for (std::size_t i = 0; i + 1 < siblings.size(); ++i) {
        if (siblings[i].get() == &control)
            return dynamic_cast<const polcisel*>(siblings[i + 1].get()) != nullptr;
    }
    return false;
}

} // namespace

polkod::polkod() {
    upper();
    length(codeLength);
}

// The width follows the value at each entry: 20 characters give 20, a shorter code goes back to
// 15. Both flags must be cleared together, so they are joined by `|`, which runs both exchanges;
// `||` would leave `passedOver_` set for a later entry whenever `zcisel_` was true.
void polkod::onEnter() {
    length(std::max<int>(codeLength, value().as<QString>().size()));
    if (!entry().pickCode) {
        entry().pickCode = [this](const QString& typed) { return pickForCode(entry(), window(), typed); };
    }
    // A code chosen in the picker, or let go unchecked on the way to the type, counts as a change.
    if (std::exchange(zcisel_, false) | std::exchange(passedOver_, false))
        return startEntry(QString(length(), u' '));
    ItemTextBox::onEnter();
}

bool polkod::goesToType() const {
    const Control* going = window().focus().destination();
    return going && going == window().find<Control>("typ");
}

Verdict polkod::check() {
    if (goesToType()) {
        setAccepted(true);
        // The base check is skipped on this way, so the flag records that it is still owed; the
        // next `onEnter` starts the entry anew because of it.
        passedOver_ = true;
        return true;
    }
    return ItemTextBox::check();
}

Verdict polkod::checkAfterHook() {
    if (!acceptCodeForDocument(entry()))
        return false;
    return accept();
}

// Verdict 2 skips the neighbouring picker. An item of type NE needs no skip, because
// `polcisel::mayEnter` refuses the focus there.
Verdict polkod::accept() {
    setAccepted(true);
    if (typeOf(entry()) == u"NE" || !isFollowedByPicker(*this))
        return true;
    return 2;
}

void polkod::onLeave() {
    // Read before the base class leaves the field, so that the jump depends on the check just
    // made.
    const bool accepted = wasAccepted();
    ItemTextBox::onLeave();
    if (accepted && !item()[kod].isEmpty() && worksFast(entry()))
        moveFocusTo(*this, {"mnoz", "neuctmn"});
}

polpopis::polpopis() {
    length(50);
}

// The width of 50 from the constructor holds until a definition is known.
void polpopis::onRefresh() {
    if (const FieldDefinition* field = definition())
        length(field->width);
}

pollokace::pollokace() {
    // The list is built when it is asked for, so it follows the type of that moment: goods get
    // only rows with uzzamek and exsoubor empty that pass the window's own filter, if it has one.
    items([this] {
        Cursor locations = entry().unit().open(skjelo::table, "lokace");
        if (typeOf(entry()) == u"SK")
            locations.setTest([filter = entry().locationFilter](const Record& row) {
                return row[skjelo::uzzamek].isEmpty() && row[skjelo::exsoubor].isEmpty() &&
                       (!filter || filter(row));
            });
        return Items::of(locations, {skjelo::lokace, skjelo::loknazev});
    });
}

bool pollokace::mayEnter() {
    return typeOf(entry()) != u"NE" && entry().locationEnabled;
}

poleankod::poleankod() {
    setReadOnly(true);
}

void poleankod::onPlaced() {
    setVisible([this] {
        const EditedItem* entry = editedItemOf(window());
        return entry && typeOf(*entry) == u"SK" && Ispris("ZOBREAN", placeOf(entry->unit()));
    });
    // The entry is looked up at each evaluation, and a window without one shows an empty text. A
    // card may lack the eankod field, hence the `has` before it is read.
    bind(Binding::computed([this]() -> Value {
        const EditedItem* entry = editedItemOf(window());
        if (!entry || entry->item[kod].isEmpty())
            return QString();
        const Card card = cardOf(entry->unit(), entry->item);
        return card.row.has(card_fields::eankod) ? card.row[card_fields::eankod] : QString();
    }));
}

polcisel::polcisel() {
    setCaption("...");
    withoutValidation();
}

bool polcisel::mayEnter() {
    const EditedItem* entry = editedItemOf(window());
    return entry && typeOf(*entry) != u"NE";
}

void polcisel::onClick() {
    EditedItem* entry = editedItemOf(window());
    auto* code = dynamic_cast<polkod*>(window().find<Control>("kod"));
    if (!entry || !code)
        return;
    code->setFocus();
    // Set after the focus has moved: `onEnter` clears the mark, so an entry caused by `setFocus`
    // would otherwise use it up before a code is chosen.
    code->comesFromPicker();
    if (const std::optional<CodeListCall> structured = structuredCall(*entry, window())) {
        if (registry().hasClass(structuredClass(*entry)))
            GENCISLCLAS(structuredClass(*entry), *structured);
        else if (registry().hasClass("sycisl"))
            GENCISL(*structured);
        // Once a structured list applies, the plain one is not tried, even if no class for it is
        // registered.
        return;
    }
    CodeListCall call = pickerCall(*entry, window());
    // Asked for by the button, the goods are the whole stock list, not the goods that a typed code missed.
    if (typeOf(*entry) == u"SK")
        call.caption = "Číselník zásob";
    // The list opens at the item's present code and for the document's date, whereas `pickForCode`
    // passes the typed text and the item's own datusk.
    call.start = entry->item[kod];
    call.date = entry->document.header()[sypohb::phdat];
    showGoodsList(call);
}

} // namespace tavelorn
