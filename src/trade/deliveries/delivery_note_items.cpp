/*
 * Lets a user correct one row of a delivery note in a window over the note's copies. When a field
 * is entered its value is put into atEntry_, and the check on leaving compares against it,
 * restores it on refusal or moves it on. The base quantity and the distribution quantity are kept
 * in step through unitFactor, and takenOver() supplies the upper limit. Nothing reaches the copies
 * until ulozdata writes the whole row and refreshes the main window.
 */
#include "trade/deliveries/delivery_note_items.h"

#include "core/access/rights.h"
#include "core/hooks.h"
#include "core/messages.h"
#include "documents/checks/serial_numbers.h"
#include "documents/framework/item_fields.h"
#include "handles/skcisl.h"
#include "handles/skdjed.h"
#include "handles/skpzhb.h"
#include "handles/skzbhb.h"
#include "platform/forms/keys.h"
#include "platform/values/clock.h"
#include "trade/deliveries/delivery_note.h"
#include "ui/windows/captions.h"

namespace tavelorn {
namespace {

using item_fields::has;

/// Of the item's card: its description, and the card itself for the serial-number check. A card removed since
/// the note was written is a blank one.
Record cardOf(basepol& window) {
    Cursor cards = window.document().unit().open(skcisl::table, "kod");
    return cards.seek(window.record()[skzbhb::kod]) ? cards.record() : cards.newRecord();
}

ItemField fixed(QString field, QString label, QString control) {
    return {.field = std::move(field),
            .label = std::move(label),
            .control = std::move(control),
            .editable = Editable::Never};
}

/// Changed only while the note is edited, under the right, and the window is not read-only.
ItemField underRight(QString field, QString label, QString control, QString right) {
    return {.field = std::move(field),
            .label = std::move(label),
            .control = std::move(control),
            .enabled = [right](basepol& w) { return !w.jencist && w.document().editace && has(w, right); }};
}

} // namespace

Control& distributionUnitBox(const QString& field) {
    // The qualified name is needed because the parameter called field hides the function.
    ComboBox& box = tavelorn::field<ComboBox>(field);
    // The list is put together when asked for, since it depends on the row in the window. The
    // item's own unit comes first, then its further units; outside an item window the list is
    // empty.
    box.items([&box]() -> Items {
        auto* window = dynamic_cast<basepol*>(&box.window());
        if (!window)
            return {};
        const Record& item = window->record();
        QStringList units{QString(item[skzbhb::mjedn]).trimmed()};
        Cursor further = window->document().unit().open(skdjed::table, "kod");
        for (const Record& row : further.startingWith(item[skzbhb::kod]))
            units << QString(row[skdjed::mjedn]).trimmed();
        return units;
    });
    return box;
}

ItemLayout dlpol01::itemLayout() {
    ItemLayout layout{.caption = "Detail položky dodacího listu", .plainLabels = true};
    auto& f = layout.fields;
    f.push_back(fixed("lokace", "\\<Lokace", "pollokace"));
    f.push_back(fixed("kod", "\\<Kód", "polkod"));
    f.push_back({.field = "popis", .label = "P\\<opis", .compute = [](basepol& w) {
                     // The description is read from the card for display and is not a value of the
                     // row.
                     return Value(QString(cardOf(w)[skcisl::popis]).trimmed());
                 }});
    f.push_back({.field = "mnoz", .label = "\\<Množství"});
    f.push_back(underRight("stredisko", "Středisk\\<o", "polstredisko", "EDITSTR"));
    f.back().label = "St\\<ředisko";
    f.push_back(underRight("projekt", "Pro\\<jekt", "polprojekt", "EDITPROJ"));
    f.push_back(fixed("mjedn", "Měrná jednotk\\<a", "polmjedn"));
    f.push_back({.field = "distmnoz", .label = "Distrib.mno\\<žství"});
    f.push_back({.field = "distjedn", .label = "\\<Distrib. jednotka", .control = "dldistjedn"});
    return layout;
}

dlpol01::dlpol01(const QString& typpol, const QString& key, bool readOnly)
    : basepol(itemLayout(), typpol, key, readOnly) {}

bool dlpol01::init() {
    // Once the note has a number, its rows are only looked at here; they can still be cancelled.
    if (EditedDocument* document = documentOf(*this); document && !document->isNew())
        jencist = true;
    if (Control* quantity = find("mnoz")) {
        // One atEntry_ serves all three fields, so each must refill it on entry. Without that, a
        // check would compare its field with the value of another.
        quantity->handlers.entered = [this] { atEntry_ = record()[skzbhb::mnoz]; };
        quantity->handlers.valid = [this] { return checkQuantity(); };
    }
    if (Control* distribution = find("distmnoz")) {
        distribution->handlers.entered = [this] { atEntry_ = record()[skzbhb::distmnoz]; };
        distribution->handlers.valid = [this] { return checkDistributionQuantity(); };
    }
    if (Control* unit = find("distjedn")) {
        unit->handlers.entered = [this] { atEntry_ = record()[skzbhb::distjedn]; };
        unit->handlers.valid = [this] { return checkDistributionUnit(); };
    }
    return basepol::init();
}

Layout dlpol01::layout() {
    // The close button skips validation, so a value that would be refused cannot keep the window
    // open.
    return Column{
        page({}),
        Buttons{button("serc", "S/\\<N", [this] { detserc(); }), spacer(),
                button("uloz", "\\<Ulož", [this] { ulozdata(); }).shortcut("CTRL+S").visible([this] {
                    return !jencist;
                }),
                button("konec", CB_KONEC, [this] { konec(); }).withoutValidation()},
    };
}

// The quantities

std::optional<Decimal> dlpol01::unitFactor(const QString& distributionUnit) const {
    const Record& item = const_cast<dlpol01*>(this)->record();
    // A blank unit and the item's own unit both count one to one.
    if (distributionUnit.trimmed().isEmpty() || distributionUnit == item[skzbhb::mjedn])
        return Decimal(1);
    Cursor units = const_cast<dlpol01*>(this)->document().unit().open(skdjed::table, "kod");
    // A zero factor is treated like a missing one, because callers divide by the result.
    if (!units.seek(item[skzbhb::kod], distributionUnit) || units[skdjed::dmnoz].isZero())
        return std::nullopt;
    return Decimal(units[skdjed::dmnoz]);
}

Unit dlpol01::levelUnit() {
    return document().unit();
}

Verdict dlpol01::checkQuantity() {
    Record& item = record();
    const Decimal old = atEntry_.isEmpty() ? Decimal() : atEntry_.as<Decimal>(), wanted = item[skzbhb::mnoz];
    if (wanted == old)
        return true;
    // What was taken over is the quantity and what the row has been lowered by since.
    delivered_ = document().unit().open(skpzhb::table).newRecord();
    // For a row that came with 10 and now stands at 6, typing 9 gives the hook a quantity of 9 and
    // 10 - 6 = 4 that may still be added back.
    delivered_.set(skpzhb::mnoz, wanted).set(skpzhb::dodano, takenOver() - old);
    Value path[] = {this->path()};
    // The hook reaches delivered_ and atEntry_ through the level methods, so atEntry_ must still
    // hold the old quantity here and moves on only after approval.
    if (!VObj({"XXDODA", "MNOZ"}, path)) {
        item.set(skzbhb::mnoz, old);
        return false;
    }
    atEntry_ = wanted;
    // Only whole distribution units are kept: 30 pieces at 12 to a unit give 2.5, stored as 2.
    // Without a factor the distribution quantity is left alone.
    if (const std::optional<Decimal> factor = unitFactor(item[skzbhb::distjedn]))
        item.set(skzbhb::distmnoz, (wanted / *factor).rounded(0, Rounding::Down));
    refresh();
    return true;
}

Verdict dlpol01::checkDistributionUnit() {
    if (isClosing())
        return true;
    Record& item = record();
    if (Value(item[skzbhb::distjedn]) == atEntry_)
        return true;
    // A change of unit recalculates the distribution quantity only; the base quantity remains the
    // fixed point.
    if (const std::optional<Decimal> factor = unitFactor(item[skzbhb::distjedn]))
        item.set(skzbhb::distmnoz, (item[skzbhb::mnoz] / *factor).rounded(0, Rounding::Down));
    atEntry_ = item[skzbhb::distjedn];
    refresh();
    return true;
}

Verdict dlpol01::checkDistributionQuantity() {
    if (isClosing())
        return true;
    Record& item = record();
    const Decimal old = atEntry_.isEmpty() ? Decimal() : atEntry_.as<Decimal>();
    if (item[skzbhb::distmnoz] == old)
        return true;
    // Without a conversion factor the quantity cannot follow, and stays as it is.
    const std::optional<Decimal> factor = unitFactor(item[skzbhb::distjedn]);
    if (!factor) {
        atEntry_ = item[skzbhb::distmnoz];
        return true;
    }
    const Decimal quantity = item[skzbhb::mnoz];
    // Here the conversion runs the other way: 3 units of 12 ask for 36 pieces. If the row came
    // with 30, message 32 appears and the former distribution quantity returns.
    const Decimal wanted = item[skzbhb::distmnoz] * *factor;
    const auto refuse = [&](int message) {
        item.set(skzbhb::distmnoz, old);
        Chyba("POLOZKY", message, {.notice = true});
        return false;
    };
    if (wanted > takenOver())
        return refuse(32);
    // The product is negative only when the signs differ, so a row cannot be turned from plus to
    // minus or back. A present quantity of zero accepts either sign.
    if (wanted * quantity < 0)
        return refuse(33);
    item.set(skzbhb::mnoz, wanted);
    atEntry_ = item[skzbhb::distmnoz];
    refresh();
    return true;
}

// The note window heading the set knows the original quantity; under any other main window the
// value at entry has to serve.
Decimal dlpol01::takenOver() {
    auto* note = dynamic_cast<dldoklad01*>(&mainOfSet());
    if (note)
        return note->takenOver(record().padded(skzbhb::cislozb));
    return atEntry_.isEmpty() ? Decimal() : atEntry_.as<Decimal>();
}

// Saving and closing

bool dlpol01::warnOfSerialNumbers() {
    EditedDocument& doc = document();
    const Cursor* serials = doc.serialNumbers();
    // A document without serial numbers has nothing to compare and passes.
    if (!serials)
        return true;
    const Record& item = record();
    const int message =
        KONTRSCZB(doc.unit(), *serials, item[skzbhb::cislopz], item[skzbhb::cislozb], item[skzbhb::skstr],
                  item[skzbhb::lokace], item[skzbhb::mnoz], cardOf(*this));
    if (message == 0)
        return true;
    Chyba("POLOZKY", message);
    return false;
}

bool dlpol01::ulozdata() {
    if (jencist)
        return false;
    // The result is ignored on purpose of the flow: numbers that do not fit give a warning, and
    // the row is still saved.
    warnOfSerialNumbers();
    EditedDocument& doc = document();
    // The search also places the cursor on the row that the update below writes to. If the row is
    // gone, the window stays open with a message.
    if (!doc.seekItem(itemEntry().aktpol))
        return Chyba("POLOZKY", 2), false;
    Record row = record();
    // The change mark, the user and the time are set on the row just before it is written.
    row.set(skzbhb::zmena, true).set(skzbhb::opravil, session().gaktjmeno).set(skzbhb::datopra, Clock::now());
    doc.items().update(row);
    mainOfSet().refresh();
    close();
    return true;
}

bool dlpol01::onKey(QKeyCombination key) {
    // False passes other keys on as not handled here.
    if (keyName(key) != u"ESC")
        return false;
    close();
    return true;
}

void dlpol01::konec() {
    if (!jencist)
        warnOfSerialNumbers();
    close();
}

} // namespace tavelorn
