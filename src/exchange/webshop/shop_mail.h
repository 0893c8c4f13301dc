#pragma once

// The text of the shop's order and registration mails, read into values alone so that it is fuzzed by itself
// (tools/fuzz shopmail): what comes in the mail is whatever its sender wrote.

#include "platform/values/date.h"
#include "platform/values/decimal.h"

#include <QStringList>

#include <utility>
#include <vector>

namespace tavelorn {

/// One line of a mail that the order pass reads, in the mail's order.
struct ShopMailLine {
    enum class Kind {
        Partner,  ///< "YKID=" (the partner code) or "ID=" (an e-mail address or the login), in `key`
        Date,     ///< "DATUM=", day.month.year, an empty date when it is not one
        Time,     ///< "CAS=", as text
        Item,     ///< "KOD<n>=": a new item of number n (0 without one) and code `value`
        ItemName, ///< "NAZEV…=": the current item's description
        Quantity, ///< "KS…=": the current item's quantity, with a decimal comma or point, 0 when not a number
    };
    Kind kind;
    QString key, value; ///< value trimmed
    int number = 0;
    Decimal quantity;
    Date date;
};

struct ShopMail {
    /// The customer's data in the mail's order: the key ("JMENO=", "FIRMAPR=" …) and its value, trimmed.
    std::vector<std::pair<QString, QString>> customer;
    bool permanent = false; ///< a "TRVALE=" line came: the customer asks to be registered
    std::vector<ShopMailLine> order;
};

/// The keys of the customer's data that a mail may give, in the order in which a line is matched.
const QStringList& shopCustomerKeys();

/// The lines of a mail's text as the shop writes them: the four letters that a mail in ISO 8859-2 read as
/// code page 1250 spoils (ą ľ © ®) put back as š ž Š Ž, lines longer than 1,024 characters cut into several.
QStringList shopMailLines(QString text);

/// The customer's data and the order lines of a mail's text; keys are matched in any case.
ShopMail readShopMail(const QString& text);

} // namespace tavelorn
