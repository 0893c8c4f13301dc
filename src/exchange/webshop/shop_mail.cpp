/*
 * Reads the text of a shop mail into plain values without touching tables or settings.
 * readShopMail() has shopMailLines() repair and split the text, then tests each line for the
 * registration mark, for a customer key and, through orderLine(), for an order key. Lines that
 * match nothing are dropped. Order lines keep their sequence, which matters because a name or
 * quantity line belongs to the item before it.
 */
#include "exchange/webshop/shop_mail.h"

#include "platform/values/czech.h"

#include <QRegularExpression>

#include <optional>

namespace tavelorn {
namespace {

/// The value of a line that begins with `key`, in any case; nothing for another line.
std::optional<QString> valueOf(const QString& line, const QString& key) {
    if (!line.startsWith(key, Qt::CaseInsensitive))
        return std::nullopt;
    return line.mid(key.size()).trimmed();
}

/// For the item keys KOD<n>=, NAZEV…= and KS…=: the text after the first "=".
std::optional<QString> itemValue(const QString& line, const QString& key) {
    // Whatever stands between the key and the first "=" is ignored, so "NAZEV1=Hrnek" and
    // "NAZEV=Hrnek" both give "Hrnek". A line without "=" is no item line.
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0 || !line.startsWith(key, Qt::CaseInsensitive))
        return std::nullopt;
    return line.mid(equals + 1).trimmed();
}

Decimal quantityOf(const QString& text) {
    // The text is tried as it stands first; only if that fails are points turned into commas, so a
    // rejected "1.5" is tried again as "1,5".
    if (const std::optional<Decimal> number = czech::parseNumber(text))
        return *number;
    return czech::parseNumber(QString(text).replace(u'.', u',')).value_or(Decimal());
}

std::optional<ShopMailLine> orderLine(const QString& line) {
    using Kind = ShopMailLine::Kind;
    // The key is kept with the value, since a partner code and a login arrive as the same kind.
    for (const char* key : {"YKID=", "ID="}) {
        if (const std::optional<QString> value = valueOf(line, key))
            return ShopMailLine{.kind = Kind::Partner, .key = key, .value = *value};
    }
    if (const std::optional<QString> value = valueOf(line, "DATUM="))
        return ShopMailLine{
            .kind = Kind::Date, .value = *value, .date = czech::parseDate(*value).value_or(Date())};
    if (const std::optional<QString> value = valueOf(line, "CAS="))
        return ShopMailLine{.kind = Kind::Time, .value = *value};
    static const QRegularExpression code("^KOD(\\d*)=", QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch match = code.match(line); match.hasMatch()) {
        // Items are numbered in eight digits; a longer number counts as none, as after a bare KOD=.
        const QString digits = match.captured(1);
        // "KOD12=ABC" gives number 12 and value "ABC". The pattern guarantees an "=", so
        // itemValue() has a value here. Eight digits reach at most 99,999,999, which fits an int.
        return ShopMailLine{.kind = Kind::Item,
                            .value = *itemValue(line, "KOD"),
                            .number = digits.size() <= 8 ? digits.toInt() : 0};
    }
    if (const std::optional<QString> name = itemValue(line, "NAZEV"))
        return ShopMailLine{.kind = Kind::ItemName, .value = *name};
    if (const std::optional<QString> quantity = itemValue(line, "KS"))
        return ShopMailLine{.kind = Kind::Quantity, .value = *quantity, .quantity = quantityOf(*quantity)};
    return std::nullopt;
}

} // namespace

// Each key includes its "=", so "FIRMA=" does not catch a "FIRMAPR=" line and the order of the
// list does not affect the match.
const QStringList& shopCustomerKeys() {
    static const QStringList keys{"JMENO=", "PRIJM=",  "EMAIL=",   "TEL=",     "FIRMA=",   "IC=",    "DIC=",
                                  "ULICE=", "MESTO=",  "PSC=",     "FIRMAPR=", "ULICEPR=", "MESTOPR=", "PSCPR="};
    return keys;
}

QStringList shopMailLines(QString text) {
    const std::pair<char16_t, char16_t> spoiled[] = {{u'ą', u'š'}, {u'ľ', u'ž'}, {u'©', u'Š'}, {u'®', u'Ž'}};
    for (const auto& [from, to] : spoiled)
        text.replace(QChar(from), QChar(to));
    QStringList lines;
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Runs at least once, so an empty line stays in the list as an empty entry. A line of
        // 2,500 characters becomes pieces of 1,024, 1,024 and 452.
        do {
            lines << line.left(1024);
            line = line.mid(1024);
        } while (!line.isEmpty());
    }
    return lines;
}

ShopMail readShopMail(const QString& text) {
    ShopMail mail;
    for (const QString& line : shopMailLines(text)) {
        // The key alone is enough; its value is not looked at.
        if (valueOf(line, "TRVALE="))
            mail.permanent = true;
        for (const QString& key : shopCustomerKeys()) {
            if (const std::optional<QString> value = valueOf(line, key)) {
                // A repeated key is added again, not overwritten, so the caller sees every
                // occurrence in the mail's order.
                mail.customer.emplace_back(key, *value);
                break;
            }
        }
        if (std::optional<ShopMailLine> each = orderLine(line))
            mail.order.push_back(std::move(*each));
    }
    return mail;
}

} // namespace tavelorn
