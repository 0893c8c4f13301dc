/*
 * Fills and checks the two dialogs under a device: one component, and one dated price list. Both
 * take the serial number from the device's card when a row is new. In the component dialog the
 * kind steers the rest: it decides where the code is looked up, and a change of kind clears the
 * code. In the price dialog the slots mirror the device's own KOMPn fields, and the prices of a
 * new list are carried over from an earlier one.
 */
#include "service/devices/device_details.h"

#include "codelists/editors/baseedit.h"
#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "documents/fields/header/description_controls.h"
#include "handles/listrow.h"
#include "handles/row_marks.h"
#include "handles/skcisl.h"
#include "handles/sypole.h"
#include "handles/szceny.h"
#include "handles/szcisl.h"
#include "handles/szkomp.h"
#include "handles/vkcisl.h"
#include "platform/forms/lists/combo_box.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "service/devices/device_tables.h"
#include "service/devices/item_pick.h"
#include "ui/combos/code_combos.h"
#include "ui/launchers/code_lists.h"

namespace tavelorn {
namespace {

/// The sets of the device editor that a dialog belongs to, or the session's.
Unit unitOf(Window& dialog) {
    // Opened from a device editor, the dialog must search the code lists of that editor's unit,
    // which may differ from the session's.
    if (const auto* editor = dynamic_cast<const baseedit*>(&dialog.mainOfSet()))
        return editor->unit();
    return Unit::current();
}

Items kindsOf(const QString& prefix) {
    const QString list = prefix + "ROZTYP";
    Items kinds;
    for (const Record& row : openTable(sypole::table, "polekod").startingWith(list)) {
        // The trimmed name must equal the whole list name, so a list whose longer name begins the
        // same adds nothing.
        if (QString(row[sypole::typpole]).trimmed() == list)
            kinds.add(Item{row[sypole::popis], Value(QString(row[sypole::kod]).trimmed())});
    }
    return kinds;
}

QString slotCaption(int slot) {
    // The mark before the number sets the access key: slots 1 to 9 answer to their digit, slot 10
    // to 0, and higher slots have none.
    if (slot < 10)
        return QString("Komponenta \\<%1").arg(slot);
    if (slot == 10)
        return "Komponenta 1\\<0";
    return QString("Komponenta %1").arg(slot);
}

} // namespace

// A component

Layout szkompdet::fields() {
    const QString prefix = extra.isEmpty() ? QString() : extra.text().trimmed();
    return Form{
        {"S/\\<N", field(szkomp::vcislo).readOnly()},
        {"\\<Typ", field<ComboBox>(szkomp::typ)
                       .items(kindsOf(prefix))
                       .columns({{"Popis", 30}, {"Kód", 4}})
                       .boundColumn(1)
                       .shownColumn(0)
                       .entered([this] { puvodni_ = kind(); })
                       .valid([this] {
                           // A code belongs to the list of its kind, so another kind empties it.
                           // Storing the new kind afterwards keeps a second pass through the box
                           // from clearing a code typed since.
                           if (kind() != puvodni_)
                               record().set(szkomp::komp, QString());
                           puvodni_ = kind();
                           return true;
                       })},
        {"\\<Kód", Row{field(szkomp::komp).upper().validIfModified([this] { return checkCode(); }),
                       button("Polcisel1", "...", [this] { pickCode(); }).withoutValidation().enabled([this] {
                           return kind() != u"NE";
                       })}},
        {"Popis", computed("popis", [this] { return Value(description()); }).width(40)},
        {"\\<Detail", field(szkomp::koment)},
        {"C\\<ena", Layout(field(szkomp::cena)).visible(record().has(szkomp::cena))},
        {"P\\<latí od", Layout(field(szkomp::platiod)).visible(record().has(szkomp::platiod))},
    };
}

void szkompdet::initform() {
    puvodni_ = kind();
    if (novaveta)
        record().set(szkomp::vcislo, card()[szcisl::vcislo]);
}

QString szkompdet::kind() const {
    return QString(record()[szkomp::typ]).trimmed();
}

QString szkompdet::description() {
    const QString code = record()[szkomp::komp];
    if (kind().isEmpty() || code.isEmpty())
        return {};
    const Unit unit = unitOf(*this);
    // The two tables have their own handles, so the description is read by its name, POPIS, which
    // serves both.
    Cursor items = kind() == u"VK" ? unit.open(vkcisl::table, "kod") : unit.open(skcisl::table, "kod");
    return items.seek(code) ? items.record().value("POPIS").text() : QString();
}

QString szkompdet::ownList() {
    const Unit unit = unitOf(*this);
    const QString own = kind() + "CISL";
    // SK never gets a list of its own: the empty stem makes listOfKind open the goods through the
    // unit.
    return kind() != u"SK" && unit.firm().has(own + unit.sets().stock) ? own : QString();
}

Cursor szkompdet::listOfKind() {
    const Unit unit = unitOf(*this);
    if (const QString own = ownList(); !own.isEmpty())
        return unit.firm().open(own + unit.sets().stock, "kod");
    return unit.open(skcisl::table, "kod");
}

/// A refused code is to be replaced by one of the list that refused it, so that list is offered, not the
/// goods.
void szkompdet::offerListOfKind() {
    const QString own = ownList();
    if (own.isEmpty() || kind() == u"VK")
        return pickGoodsOrWork(unitOf(*this), kind() == u"VK", false, control(szkomp::komp),
                               record()[szkomp::komp]);
    const bool work = kind() == u"VK";
    // The kind's own editor, such as ABCZED for AB, is used if such a class is registered;
    // otherwise the usual one opens.
    const QString editor = kind() + "CZED";
    Control& code = control(szkomp::komp);
    code.setFocus();
    // The stock-item list needs the goods' prices and stock beside its table; a kind's own list has only
    // its codes, which the plain code list shows.
    GENCISL({.code = own,
             .caption = work ? "Číselník výkonů" : "Číselník zásob",
             .unit = unitOf(*this).sets().stock,
             .tag = "KOD",
             .editor = registry().hasClass(editor) ? editor : QString(work ? "VKCZED" : "SKCZED"),
             .target = code.path() + ".value",
             .keyField = "KOD",
             .start = record()[szkomp::komp],
             .date = session().gdatum,
             .location = session().gsklokace});
}

bool szkompdet::checkCode() {
    // An empty kind or code passes, and so does any code under the NOVECENY right.
    if (kind().isEmpty() || QString(record()[szkomp::komp]).isEmpty() || Ispris("NOVECENY", {"SZ", "CISL"}))
        return true;
    if (listOfKind().seek(record()[szkomp::komp]))
        return true;
    // The list opens first and the notice follows; the typed code is refused whatever was picked.
    offerListOfKind();
    Chyba("POLOZKY", 23, {.notice = true});
    return false;
}

void szkompdet::pickCode() {
    pickGoodsOrWork(unitOf(*this), kind() == u"VK", Ispris("STRUKTURCI", {"SZ"}), control(szkomp::komp),
                    record()[szkomp::komp]);
}

// A price list

Layout szcenydet::fields() {
    const int slots = componentSlots(record());
    std::vector<Row> lines;
    lines.push_back(
        Row{"S/\\<N", field(szceny::vcislo).readOnly().width(24), "\\<Datum", field(szceny::datum)});
    // Slots run down two halves: with 10 slots, half is 5 and the first line holds 1 and 6.
    const int half = slots / 2;
    const auto label = [](int n) -> Layout {
        return make<doklabel>().named(QString("lkomp%1").arg(n)).caption(slotCaption(n));
    };
    // The code is read-only because initform fills it; the price beside it is what the user
    // enters.
    const auto code = [](int n) -> Layout { return field(QString("komp%1").arg(n)).readOnly().width(14); };
    const auto price = [](int n) -> Layout { return field(QString("cena%1").arg(n)).mask("999999999.99"); };
    // Each caption begins a column of the form, so that the slots line up whatever their captions' widths.
    for (int n = 1; n <= half; ++n)
        lines.push_back(Row{label(n), code(n), price(n), label(n + half), code(n + half), price(n + half)});
    lines.push_back(Row{make<doklabel>().named("lcenazet").caption("Cena ž\\<etonu"),
                        field(szceny::cenazet).mask("999999999.99")});
    return Form(lines);
}

/// A new list starts from the device's latest one, so that only what changed is typed; each slot shows the
/// component that the device has there, unless the list names its own.
void szcenydet::initform() {
    const Record& device = card();
    const QString serial = device[szcisl::vcislo];
    if (novaveta) {
        Cursor latest = rows().clone();
        // The first uncancelled row of this serial number ends the search, so the cursor's order
        // must put the latest list first.
        for (bool more = latest.top(); more; more = latest.next()) {
            if (latest[szceny::vcislo] == serial && !latest[szceny::zruseno]) {
                record() = latest.record();
                break;
            }
        }
        // The copied record brings the old list's datum and nrrec along, so both are replaced
        // after copying.
        record().set(szceny::vcislo, serial).set(szceny::datum, session().gdatum).set(listrow::nrrec, 0);
    }
    record().set(row_marks::zmena, true);
    // Both records must have the slot: 20 in the list and 10 on the device give 10.
    const int slots = std::min(componentSlots(record()), componentSlots(device));
    for (int n = 1; n <= slots; ++n) {
        const QString name = QString("KOMP%1").arg(n);
        // A new list takes the device's codes even over the copied ones; an existing list gets
        // them just in its blank slots.
        if (novaveta || record().value(name).text().trimmed().isEmpty())
            record().set(Changes{Change::named(name, device.value(name))});
    }
}

} // namespace tavelorn
