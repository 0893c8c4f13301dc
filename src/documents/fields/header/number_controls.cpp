/*
 * Gives the header its number fields, the serviced device, the variable symbols and the pickers of
 * items and stock. Most controls follow one pattern: a list is computed by a function when it is
 * needed, and the check then either refuses the value with a message or copies what belongs to the
 * picked row. The searching is left to helper functions; the controls decide when to search, what
 * to tell the user and which neighbouring fields to fill.
 */
#include "documents/fields/header/number_controls.h"

#include "core/access/rights.h"
#include "core/writes/working_copy.h"
#include "documents/fields/header/header_field.h"
#include "documents/fields/header/numbers.h"
#include "handles/skpzhb.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/forms/prompter.h"
#include "platform/forms/window.h"
#include "ui/dialogs/value_pick.h"
#include "ui/launchers/code_lists.h"

namespace tavelorn {
namespace {

// The four cells stand in the order of the column widths that polaradek and polkrodkaz set, so a
// change here must be matched there.
Items itemsOf(const std::vector<ItemChoice>& choices) {
    Items items;
    for (const ItemChoice& choice : choices)
        items.add({choice.key, choice.kod, choice.popis, choice.signedQuantity});
    return items;
}

/// The location that a stock grid works at: its window's, else that of the row.
QString locationOf(const Control& control) {
    Window& window = control.window();
    // A window that has the member wins even when its text is empty; the row is consulted only
    // when there is no such member.
    if (const std::optional<Value> lokace = window.member("lokace"))
        return lokace->text();
    return window.record().has("LOKACE") ? window.record().value("LOKACE").text() : QString();
}

void stop(const QString& text) {
    prompter().ask({.text = text, .title = "Chyba", .icon = MessageIcon::Stop});
}

} // namespace

// The document's numbers

dokcislodokl::dokcislodokl() {
    initially(Decimal(0));
    mask("9999999999");
}

// A number already used by another document is named to the user and refused.
Verdict dokcislodokl::checkAfterHook() {
    if (const std::optional<DocumentNumber> other =
            sameNumber(headerDocument(*this), value().as<Decimal>())) {
        tellDuplicate(*other);
        return false;
    }
    return true;
}

// The width comes from the field's definition; without one the length stays as it was.
void dokdoklno::onRefresh() {
    if (const FieldDefinition* field = definition())
        length(field->width);
}

Verdict dokdoklno::checkAfterHook() {
    EditedDocument& doc = headerDocument(*this);
    // `overovat_` forces the search for a duplicate even where the right DUPLICITA is not set.
    if (!overovat_ && !Ispris("DUPLICITA", placeOf(doc.unit())))
        return true;
    if (const std::optional<DocumentNumber> other = samePartnersNumber(doc, value().text())) {
        tellDuplicate(*other);
        return false;
    }
    return true;
}

// The serviced device

Verdict dokvcislo::check() {
    // Only modules of kind S check the device. An empty number passes unless NUTNESC demands one,
    // a known number fills the header, and an unknown one passes unless JENZCISL limits the field
    // to the list. The two remaining cases offer the list and return false, so the value as typed
    // is not accepted.
    EditedDocument& doc = document();
    if (doc.unit().moduleRow()[symods::typm] != u"S")
        return true;
    const RightPlace place = placeOf(doc.unit());
    const QString number = value().text().trimmed();
    if (number.isEmpty()) {
        if (!Ispris("NUTNESC", place))
            return true;
    } else if (const std::optional<Record> device = findDevice(doc, number)) {
        // A `take_` that has been set replaces the filling of the header altogether, as `offer_`
        // replaces the list below.
        take_ ? take_(*device) : fillFrom(*device);
        return true;
    } else if (!Ispris("JENZCISL", place)) {
        return true;
    }
    offer_ ? offer_() : offerDevices();
    return false;
}

// The device must be written to the header before the partner is validated, and the refresh comes
// last so that the window shows the results of both.
void dokvcislo::fillFrom(const Record& device) {
    takeDevice(header(), device);
    // The customer's own data follow as if the user had typed the partner.
    if (Control* partner = window().find<Control>("skupiny.zakaznik.prkod"))
        partner->validate();
    window().refresh();
}

void dokvcislo::offerDevices() {
    const EditedDocument& doc = document();
    const auto [stem, set] = deviceList(doc);
    // With a partner on the header the list is narrowed to that partner's devices. The filter
    // names a path, not the code itself, as in "PRKOD=FV0100000000.dokldata.prkod".
    const bool ofPartner = !doc.header()[sypohb::prkod].isEmpty();
    GENCISLCLAS("szcisl", {.code = stem,
                           .caption = "Číselník servisovaných zařízení",
                           .unit = set,
                           .tag = "VCISLO",
                           .editor = "SZCIED",
                           .filter = ofPartner ? "PRKOD=" + headerPath(doc) + ".prkod" : QString(),
                           .target = path() + ".value",
                           .start = value()});
}

// Variable symbols

dokvsymbol::dokvsymbol() {
    setCaption("...");
}

void dokvsymbol::click() {
    EditedDocument& doc = headerDocument(*this);
    // A layout without a "nevs" control counts the same as one where it is empty.
    const Control* onlyInvoices = sibling(*this, "nevs");
    const QStringList modules = symbolModules(doc, onlyInvoices && !onlyInvoices->value().isEmpty());
    const std::vector<Record> open = openDocumentsBySymbol(doc, modules, doc.header()[sypohb::vsymbol]);
    if (open.empty())
        return;

    // The headers found may come from several modules, while the dialog takes a single cursor, so
    // they are gathered into one.
    Cursor offered = MkDoc(doc.unit().open(sypohb::table));
    for (const Record& header : open)
        offered.insert(header);
    offered.top();
    // Fields and columns pair up by position, seven of each. The last is computed: an amount of
    // 1000 with 0 in DEVPOUZIT and 400 in DEVUHRAZ shows 600 remaining.
    const std::optional<Record> chosen = vyberzcisl::chooseRow(
        std::move(offered), {.fields = {"VSYMBOL", "DOKLAD", "CISLODOKL", "VYSTDAT", "PRKOD", "DEVCASTKA",
                                        "DEVCASTKA+DEVPOUZIT-DEVUHRAZ"},
                             .columns = {{"Symbol", 10},
                                         {"Doklad", 12},
                                         {"Číslo", 10},
                                         {"Vystaven", 10},
                                         {"Partner", 10},
                                         {"Částka", 12},
                                         {"Zbývá", 12}},
                             .title = "Otevřené doklady"});
    if (!chosen)
        return;
    takeSymbolsOf(doc, *chosen);
    window().refresh();
}

dokvarsymbol::dokvarsymbol() {
    editable();
    upper();
    length(10);
    columns({10, 12, 10, 10, 12, 12, 12});
    items([this] {
        Items items;
        // Until the list is dropped down it stays empty, so merely entering or typing does not
        // search the open documents.
        if (!rozbaleno_)
            return items;
        for (const Record& header : openDocumentsOfSide(headerDocument(*this), text())) {
            Item item{header.value("VSYMBOL"),       Value(header[sypohb::doklad].text()),
                      header.value("CISLODOKL"),     header.value("VYSTDAT"),
                      header.value("PRKOD"),         header.value("DEVCASTKA"),
                      Value(remainingAmount(header))};
            // The whole header travels with the item, because check needs accounts that the seven
            // cells do not show.
            item.record = header;
            items.add(item);
        }
        return items;
    });
}

void dokvarsymbol::onEnter() {
    // Cleared before the base class acts, so a list asked for during entry is still empty.
    rozbaleno_ = false;
    ComboBox::onEnter();
}

void dokvarsymbol::onDropDown() {
    rozbaleno_ = true;
}

// Accounts are copied only if the list was opened during this visit and a row was picked. A symbol
// typed by hand is accepted as it is and leaves the accounts alone.
Verdict dokvarsymbol::check() {
    if (rozbaleno_) {
        if (const Item* picked = pickedItem(); picked && picked->record.has(sypohb::cucet1)) {
            Record& header = headerDocument(*this).header();
            for (const char* name : {"CUCET1", "CUCET2", "CUCET3"}) {
                header.setValue(name, picked->record.value(name));
                if (Control* account = sibling(*this, name))
                    account->refresh();
            }
        }
    }
    return true;
}

// Items of other documents

polaradek::polaradek() {
    columns({18, 12, 25, 10});
}

void polaradek::onPlaced() {
    items([this] { return itemsOf(sameDeviceItems(headerDocument(*this), window().record())); });
}

polkrodkaz::polkrodkaz() {
    columns({18, 12, 25, 6});
}

void polkrodkaz::onPlaced() {
    items([this] { return itemsOf(pairableItems(headerDocument(*this), window().record())); });
}

// Pairing is done on the window's row as part of the check, which itself refuses nothing.
Verdict polkrodkaz::check() {
    pairWith(headerDocument(*this), window().record(), value().text());
    return true;
}

// Rows of stock grids

dokpreskod::dokpreskod() {
    columns({12, 25, 14});
    setToolTip("Kód zásoby");
}

void dokpreskod::onPlaced() {
    items([this] {
        Items items;
        // The unit is taken when the list is computed, not when the control is placed, so it is
        // the one current at that moment.
        const Unit unit = Unit::current();
        for (const StockChoice& choice : freeStockAt(unit, locationOf(*this), komodita_))
            items.add({choice.kod, choice.popis, choice.available});
        return items;
    });
}

Verdict dokpreskod::check() {
    if (const Item* picked = pickedItem()) {
        // Cell 1 is the description, second of the three cells added in onPlaced; reordering those
        // would put another value into "popis".
        if (Control* description = sibling(*this, "popis"))
            description->setValue(picked->cell(1));
    }
    return true;
}

dokpresmnoz::dokpresmnoz() {
    mask("99999999.999");
}

/// The row's code is the field named as the quantity's, with KOD for MNOZ.
static QString codeOfRow(const Control& quantity) {
    // "mnoz2" leads to "kod2", so a row with several quantities finds the code for each.
    const QString name = QString(quantity.name()).replace("mnoz", "kod");
    const Control* code = sibling(quantity, name);
    return code ? code->value().text() : QString();
}

// A row without a code may still be entered while its quantity is 0; only a quantity that has no
// code to belong to is stopped.
bool dokpresmnoz::mayEnter() {
    if (!codeOfRow(*this).isEmpty() || value().as<Decimal>() == 0)
        return true;
    stop("Není naplněn kód zásoby.");
    return false;
}

Verdict dokpresmnoz::check() {
    const Decimal quantity = value().as<Decimal>();
    // An untouched quantity, zero or a negative one passes without a look at the stock. Otherwise
    // the whole free amount may be taken: with 5 free, 5 passes and 5.001 is refused.
    if (!isModified() || quantity <= 0)
        return true;
    if (quantity > freeStockOf(Unit::current(), locationOf(*this), codeOfRow(*this))) {
        stop("Uvedené množství není k dispozici");
        return false;
    }
    return true;
}

} // namespace tavelorn
