#pragma once

#include "documents/framework/edited_document.h"

namespace tavelorn {

/// The other addresses of the header's partner, of any type and not cancelled, by name.
std::vector<Record> otherAddresses(EditedDocument& doc);
/// The chosen address becomes the delivery address.
void takeDeliveryAddress(EditedDocument& doc, const Record& address);
/// `dokadrplus`: keeps the delivery address among the partner's other addresses, unless it is there already
/// with other blanks or letter case. Answers whether a row was added.
bool storeDeliveryAddress(EditedDocument& doc);

// The same for any row that is addressed as a header is (PRNO, PRKOD and the delivery address), such as a
// shipping package.
std::vector<Record> otherAddresses(const Unit& unit, const Record& header);
void takeDeliveryAddress(Record& header, const Record& address);
bool storeDeliveryAddress(const Unit& unit, const Record& header);

/// A contact person as the header offers them.
struct ContactChoice {
    QString name;
    QString telephone;
    QString email;
    QString type;
};
/// The partner's contacts: from the contacts table under DALKONT of module OB, else the three of its card.
std::vector<ContactChoice> contactChoices(EditedDocument& doc);
/// The contact's telephone, and where allowed its e-mail (`donazev`), go into the header.
void takeContact(EditedDocument& doc, const ContactChoice& contact, bool fillsEmail);

/// The users of the firm that may be responsible for a document; `kinds` is the text of the right that
/// limits them by their `dsw`, if any.
std::vector<QString> responsibleUsers(const QString& kinds);
/// Under STRDLEZODP the responsible person brings their own cost centre (their STREDISKO of module UC,
/// without template users). Answers whether it did.
bool takeResponsible(EditedDocument& doc, const QString& user);

} // namespace tavelorn
