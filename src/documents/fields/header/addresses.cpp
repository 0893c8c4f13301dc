/*
 * Reads the partner's addresses, contacts and the firm's users for the header's lists, and writes
 * what was chosen into the header record. The overloads that take a document only pass on its unit
 * and header, so other records with the same fields share the work. Nothing here touches a
 * control; redisplaying is left to the caller.
 */
#include "documents/fields/header/addresses.h"

#include "core/access/rights.h"
#include "core/context/shared_tables.h"
#include "documents/fields/header/header_context.h"
#include "handles/obadre.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/sylusk.h"
#include "handles/symain.h"
#include "handles/sypohb.h"

#include <algorithm>

namespace tavelorn {
namespace {

/// Addresses are the same whatever their blanks and letter case.
QString compared(const QString& text) {
    return QString(text).remove(u' ').toUpper();
}

} // namespace

std::vector<Record> otherAddresses(EditedDocument& doc) {
    return otherAddresses(doc.unit(), doc.header());
}

void takeDeliveryAddress(EditedDocument& doc, const Record& address) {
    takeDeliveryAddress(doc.header(), address);
}

bool storeDeliveryAddress(EditedDocument& doc) {
    return storeDeliveryAddress(doc.unit(), doc.header());
}

std::vector<Record> otherAddresses(const Unit& unit, const Record& header) {
    Cursor addresses = unit.open(obadre::table, "partner");
    std::vector<Record> found;
    for (const Record& address : addresses.startingWith(header[sypohb::prno], header[sypohb::prkod])) {
        if (!address[obadre::zruseno])
            found.push_back(address);
    }
    // Stable, so addresses of the same name keep the order in which the index gave them.
    std::ranges::stable_sort(found, {}, [](const Record& a) { return a[obadre::nazev]; });
    return found;
}

void takeDeliveryAddress(Record& header, const Record& address) {
    header.set(sypohb::prnazev, address[obadre::nazev])
        .set(sypohb::prulice, address[obadre::ulice])
        .set(sypohb::prmesto, address[obadre::mesto])
        .set(sypohb::prpsc, address[obadre::psc])
        .set(sypohb::prstat, address[obadre::stat]);
}

bool storeDeliveryAddress(const Unit& unit, const Record& header) {
    Cursor addresses = unit.open(obadre::table, "partner");
    // Only the partner's own addresses count: a warehouse that serves another partner too must still be
    // offered to this one.
    addresses.setRange({header[sypohb::prno], header[sypohb::prkod]});
    // Name, street and postcode decide; city and country are not compared. "Dlouha 5" and
    // "DLOUHA5" are the same street, but the letter case of a postcode counts. A cancelled row
    // does not count as known, so an address that was cancelled can be added again.
    const bool known = addresses.locate([&](const Record& row) {
        return !row[obadre::zruseno] &&
               row[obadre::psc].remove(u' ') == QString(header[sypohb::prpsc]).remove(u' ') &&
               compared(row[obadre::ulice]) == compared(header[sypohb::prulice]) &&
               compared(row[obadre::nazev]) == compared(header[sypohb::prnazev]);
    });
    if (known)
        return false;
    addresses.insert({{obadre::prno, header[sypohb::prno]},
                      {obadre::prkod, header[sypohb::prkod]},
                      {obadre::nazev, header[sypohb::prnazev]},
                      {obadre::ulice, header[sypohb::prulice]},
                      {obadre::mesto, header[sypohb::prmesto]},
                      {obadre::psc, header[sypohb::prpsc]},
                      {obadre::stat, header[sypohb::prstat]}});
    return true;
}

std::vector<ContactChoice> contactChoices(EditedDocument& doc) {
    std::vector<ContactChoice> choices;
    const Record& header = doc.header();
    // Once the right is on and the table exists, the contacts table alone decides: a partner
    // without usable rows there gets an empty list, not the contacts of its card.
    if (Ispris("DALKONT", placeOf(doc.unit(), "OB")) && doc.unit().has(obkont::table)) {
        Cursor contacts = doc.unit().open(obkont::table, "partner");
        for (const Record& contact : contacts.startingWith(header[sypohb::prno], header[sypohb::prkod])) {
            if (contact[obkont::zruseno] || contact[obkont::kontakt].isEmpty())
                continue;
            const QString telephone = contact[obkont::telefon];
            // The mobile number stands in for a missing telephone.
            choices.push_back({contact[obkont::kontakt],
                               telephone.isEmpty() ? contact[obkont::mobil] : telephone,
                               contact[obkont::email], contact[obkont::typ]});
        }
        return choices;
    }
    const std::optional<Record> partner = headerPartner(doc);
    if (!partner)
        return choices;
    const auto add = [&](Field<QString> name, Field<QString> telephone, Field<QString> email) {
        if (!(*partner)[name].isEmpty())
            choices.push_back({(*partner)[name], (*partner)[telephone], (*partner)[email], {}});
    };
    add(obprtn::kontakt, obprtn::tel, obprtn::email);
    add(obprtn::kontakt1, obprtn::telefon1, obprtn::email1);
    add(obprtn::kontakt2, obprtn::telefon2, obprtn::email2);
    return choices;
}

void takeContact(EditedDocument& doc, const ContactChoice& contact, bool fillsEmail) {
    Record& header = doc.header();
    header.set(sypohb::kosoba, contact.name);
    // An empty telephone or e-mail never clears the header: what was there before stays, also when
    // a name was typed that belongs to no contact. The e-mail is further skipped for a record
    // without the `donazev` field.
    if (!contact.telephone.isEmpty())
        header.set(sypohb::kontakt, contact.telephone);
    if (fillsEmail && !contact.email.isEmpty() && header.has(sypohb::donazev))
        header.set(sypohb::donazev, contact.email);
}

std::vector<QString> responsibleUsers(const QString& kinds) {
    const int firm = firmRow()[symain::fino];
    Cursor users = openTable(sylusk::table, "jmeno");
    std::vector<QString> names;
    for (const Record& user : users.all()) {
        const QString dsw = user[sylusk::dsw];
        // Users of other firms, users with a blank `dsw` and those of status M are left out even
        // when `kinds` sets no limit.
        if (user[sylusk::fino] != firm || dsw.trimmed().isEmpty() || user[sylusk::status] == u"M")
            continue;
        // The whole trimmed text must occur in `dsw` as one piece: "AB" finds "XAB" and "ABC", but
        // neither "BA" nor "AXB".
        if (kinds.trimmed().isEmpty() || dsw.contains(kinds.trimmed()))
            names.push_back(user[sylusk::jmeno]);
    }
    return names;
}

bool takeResponsible(EditedDocument& doc, const QString& user) {
    const QString module = doc.unit().module().isEmpty() ? QString("SY") : doc.unit().module();
    // Asked before the session is switched, so the logged-in user's right decides whether the
    // centre is taken over at all.
    if (!Ispris("STRDLEZODP", placeOf(doc.unit(), module)))
        return false;

    // The chosen user's own rows count, not those of the templates that the logged-in user inherits.
    Session& now = session();
    // IsprisText() has no parameter for a user, so the session poses as the chosen one for this
    // single call. Both fields must be put back on each way out, the exception included; otherwise
    // later rights would be judged for the wrong user. Add no return between here and the
    // restoring lines.
    const QString previousUser = std::exchange(now.gaktjmeno, user);
    const QStringList previousTemplates = std::exchange(now.gvzorpris, {});
    QString centre;
    try {
        centre = IsprisText("STREDISKO", placeOf(doc.unit(), "UC")).trimmed();
    } catch (...) {
        now.gaktjmeno = previousUser;
        now.gvzorpris = previousTemplates;
        throw;
    }
    now.gaktjmeno = previousUser;
    now.gvzorpris = previousTemplates;
    // A user without a centre leaves the one in the header untouched.
    if (centre.isEmpty())
        return false;
    doc.header().set(sypohb::stredisko, centre);
    return true;
}

} // namespace tavelorn
