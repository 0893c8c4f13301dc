/*
 * Header controls for the delivery address, the contact and the responsible person. Their lists
 * are built from the document's header, and their checks hand the choice to the functions of
 * addresses.h, which write it into the header record. The controls bound to the changed fields
 * don't learn of that by themselves, so a check then refreshes them.
 */
#include "documents/fields/header/address_controls.h"

#include "core/access/rights.h"
#include "documents/fields/header/addresses.h"
#include "documents/fields/header/header_field.h"
#include "handles/obadre.h"
#include "platform/forms/window.h"

namespace tavelorn {
namespace {

bool showsOtherAddresses(const Control& control) {
    return Ispris("JINEADRESY", placeOf(headerDocument(control).unit()));
}

void redisplay(const Control& control, const QString& name) {
    // A window need not have the named control; then there is nothing to redisplay.
    if (Control* other = sibling(control, name))
        other->refresh();
}

} // namespace

dokadresy::dokadresy() {
    columns({9, 25, 19, 19});
    boundColumn(1);
    editable();
}

void dokadresy::onPlaced() {
    setVisible([this] { return showsOtherAddresses(*this); });
    items([this] {
        Items items;
        for (const Record& address : otherAddresses(headerDocument(*this))) {
            Item item{address.value("TYP"), address.value("NAZEV"), address.value("ULICE"),
                      address.value("MESTO")};
            // The four columns leave out the postcode and the country, so the whole row travels
            // with the item for check() to copy from.
            item.record = address;
            items.add(item);
        }
        return items;
    });
}

Verdict dokadresy::check() {
    if (value().text().isEmpty())
        return true;
    // Text that matches no row of the list is accepted but leaves the delivery address as it is.
    if (const Item* chosen = chosenItem(); chosen && chosen->record.has(obadre::nazev)) {
        takeDeliveryAddress(headerDocument(*this), chosen->record);
        if (parent())
            parent()->refresh();
    }
    return true;
}

dokadrplus::dokadrplus() {
    setCaption("+");
}

void dokadrplus::onPlaced() {
    // Shown under the same right as the list of addresses, so the two appear and disappear
    // together.
    setVisible([this] { return showsOtherAddresses(*this); });
}

void dokadrplus::click() {
    storeDeliveryAddress(headerDocument(*this));
}

dokkosoba::dokkosoba() {
    editable();
    columns({19, 19, 25, 12});
    items([this] {
        Items items;
        for (const ContactChoice& contact : contactChoices(headerDocument(*this)))
            items.add({contact.name, contact.telephone, contact.email, contact.type});
        return items;
    });
}

Verdict dokkosoba::check() {
    const QString name = value().text();
    // The cells are read back by position, so their order here must stay that of the list filled
    // in the constructor: name, telephone, e-mail, type.
    const Item* chosen = chosenItem();
    // A typed name that is nobody's stands for itself, without a telephone.
    const ContactChoice contact = chosen ? ContactChoice{chosen->cell(0).text(), chosen->cell(1).text(),
                                                         chosen->cell(2).text(), chosen->cell(3).text()}
                                         : ContactChoice{name, {}, {}, {}};
    // The flag is turned round: `neplndonazev` keeps the present e-mail, while takeContact() asks
    // whether to fill it.
    takeContact(headerDocument(*this), contact, !keepsDonazev_);
    redisplay(*this, "kontakt");
    redisplay(*this, "donazev");
    return true;
}

dokzodpoved::dokzodpoved() {
    // Reads the right when the list is filled, not now, since pravo() can be called only after the
    // constructor. With no right named, `kinds` is empty and limits nobody.
    items([this] {
        const QString kinds =
            pravo_.isEmpty() ? QString() : IsprisText(pravo_, {.module = prmodul_, .list = prcisl_});
        Items items;
        for (const QString& user : responsibleUsers(kinds))
            items.add(user);
        return items;
    });
}

dokzodpoved& dokzodpoved::pravo(const QString& right, const QString& module, const QString& list) {
    pravo_ = right;
    prmodul_ = module;
    prcisl_ = list;
    return *this;
}

Verdict dokzodpoved::check() {
    // The cost centre is redisplayed only when one was really written; the chosen user is accepted
    // either way.
    if (takeResponsible(headerDocument(*this), value().text()))
        redisplay(*this, "stredisko");
    return true;
}

} // namespace tavelorn
