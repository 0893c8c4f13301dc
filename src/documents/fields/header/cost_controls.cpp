/*
 * Fills the header's code boxes from their tables and carries a changed cost centre or project on
 * to the document's items. For that, a box notes its text on entry, and its check passes the old
 * and the new text to pushToItems(). The remaining controls only offer a list, or add a condition
 * of their own to entering or checking.
 */
#include "documents/fields/header/cost_controls.h"

#include "core/access/rights.h"
#include "core/hooks.h"
#include "core/messages.h"
#include "documents/fields/header/cost_fields.h"
#include "documents/fields/header/header_field.h"
#include "handles/skdopr.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/ucplat.h"
#include "handles/ucproj.h"
#include "handles/ucstre.h"
#include "platform/forms/window.h"

namespace tavelorn {
// Cost centre and project

void dokstredisko::onPlaced() {
    from(headerUnit(*this), ucstre::table, "stredisko", {ucstre::stredisko, ucstre::popis});
}

void dokstredisko::onEnter() {
    atEntry_ = value().text();
}

Verdict dokstredisko::check() {
    pushToItems(headerDocument(*this), skuchb::stredisko, atEntry_, value().text());
    // The new text becomes the old one for the next check: going from 10 to 20 and then to 30
    // without leaving passes 10 and 20, then 20 and 30.
    atEntry_ = value().text();
    return true;
}

dokprojekt::dokprojekt() {
    iprazdne();
}

void dokprojekt::onPlaced() {
    from(headerUnit(*this), ucproj::table, "projekt", {ucproj::projekt, ucproj::popis});
    // Without a partner in the header, or without the right, all projects are offered. Otherwise
    // the partner codes must be equal, so a project that belongs to no partner is left out too.
    only([this](const Record& project) {
        const EditedDocument& doc = headerDocument(*this);
        const QString partner = doc.header()[sypohb::prkod];
        if (partner.isEmpty() || !Ispris("PROJPRKOD", placeOf(doc.unit())))
            return true;
        return project[ucproj::prkod] == partner;
    });
}

void dokprojekt::onEnter() {
    atEntry_ = value().text();
}

// The items get the project as the box takes it, the whole one where its beginning was typed.
Verdict dokprojekt::check() {
    const Verdict taken = novecombo::check();
    pushToItems(headerDocument(*this), skuchb::projekt, atEntry_, value().text());
    atEntry_ = value().text();
    return taken;
}

void polstredisko::onPlaced() {
    from(headerUnit(*this), ucstre::table, "stredisko", {ucstre::stredisko, ucstre::popis}).columns({12, 37});
}

// Sets no filter by partner, unlike dokprojekt.
void polprojekt::onPlaced() {
    from(headerUnit(*this), ucproj::table, "projekt", {ucproj::projekt, ucproj::popis}).columns({12, 37});
}

// Product, account, payment and transport

dokkodsest::dokkodsest() {
    upper();
    length(15);
}

// The product code can be entered only once the header has a location; until then the user gets a
// notice.
bool dokkodsest::mayEnter() {
    if (!headerDocument(*this).header()[sypohb::zlokace].isEmpty())
        return true;
    Chyba("POLOZKY", 52, {.notice = true});
    return false;
}

void dokkodsest::onEnter() {
    HeaderTextBox::onEnter();
    // A stored code may be longer than the usual 15: one of 22 characters widens the field to 22,
    // and a shorter one brings it back to 15.
    length(std::max(15, int(value().text().size())));
}

std::vector<Value> dokkodsest::hookArguments() {
    return {value(), Value(path() + ".value"), Value(document().windowName), Value("JM")};
}

void dokplatba::onPlaced() {
    from(headerUnit(*this), ucplat::table, "platba", {ucplat::platba, ucplat::popis});
}

Verdict dokplatba::check() {
    // In a window without a document there is no header to take the payment type into, and the
    // value is simply accepted.
    if (documentOf(window()))
        takePaymentType(headerDocument(*this));
    return true;
}

void dokdoprava::onPlaced() {
    from(headerUnit(*this), skdopr::table, "doprava", {skdopr::doprava, skdopr::popis});
}

} // namespace tavelorn
