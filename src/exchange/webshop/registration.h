#pragma once

#include "platform/tables/cursor.h"

namespace tavelorn {

/// `GENERUJKODOBPRTN`: a partner code of ten characters made from the name, free among the partners of
/// unit `partnerUnit` in `partners` (by tag `partner`): the folded name, else its first six characters with
/// 001 … 999, else with a unique tail.
QString GENERUJKODOBPRTN(const QString& name, Cursor& partners, const QString& partnerUnit);

/// A salted Argon2id hash of the shop's password in the text form that the shop can verify with any Argon2
/// library; the password counts as typed, in its case.
QString hashShopPassword(const QString& password);
/// Eight letters and digits from the system's secure random source.
QString newShopPassword();

/// Registers the customer whose data stand in `partner` (first name in FUNKCE, surname in KONTAKT, e-mail,
/// telephone, firm and addresses) as a new customer of unit `partnerUnit`, with the shop's login fields, and
/// mails the login. A customer whose e-mail is already the login of a partner of that unit is not registered
/// again: `partner` becomes that partner. Afterwards `partner` is the stored row. Whether a new one was made.
bool registerShopCustomer(Record& partner, Cursor& partners, const QString& partnerUnit);

/// The partner's name as the shop's data give it: the firm, else surname and first name.
QString shopCustomerName(const Record& partner);

} // namespace tavelorn
