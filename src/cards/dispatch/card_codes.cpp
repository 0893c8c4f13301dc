/*
 * Builds a stock code from an order's header and finds the item that it names. firstQualityCode
 * reads the order's components and texts only for the two product shapes that get a derived code.
 * Its result goes to cardItemOf, where the exact flag decides between a search for the whole code
 * and one for its beginning.
 */
#include "cards/dispatch/card_codes.h"

#include "handles/skcisl.h"
#include "handles/skkomp.h"
#include "handles/sydesc.h"
#include "handles/sypohb.h"

namespace tavelorn {
namespace {

const QString overproduction = "NADPRODUKCEI";

bool hasHiCoStripe(const Unit& unit, const DocumentNumber& order) {
    for (const Record& component : unit.open(skkomp::table, "cislopz").startingWith(order)) {
        if (!component[skkomp::zruseno] &&
            (component[skkomp::typ] + component[skkomp::kod]).startsWith(u"SK#MPHI"))
            return true;
    }
    return false;
}

bool hasLogo(const Unit& unit, const DocumentNumber& order) {
    for (const Record& text : unit.open(sydesc::table, "doklad").startingWith(order)) {
        if (text[sydesc::typ].startsWith(u'A') && text[sydesc::popis].contains("LOG", Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

CardItemCode firstQualityCode(const Unit& unit, const Record& header) {
    QString product = header[sypohb::kodsest];
    // Trailing blanks go first, because the length tells the two shapes apart.
    while (product.endsWith(u' '))
        product.chop(1);
    const DocumentNumber order = header[sypohb::doklad];
    const auto stripe = [&](QChar mark) -> QString {
        if (mark != u'1')
            return "0";
        return hasHiCoStripe(unit, order) ? "H" : "L";
    };
    const auto logo = [&] { return QString(hasLogo(unit, order) ? "P" : "0"); };
    // "K123451099" with a HiCo stripe and a logo gives "T12345HP00".
    if (product.startsWith(u'K') && product.size() == 10 && product[7] == u'0')
        return {"T" + product.mid(1, 5) + stripe(product[6]) + logo() + "00"};
    // "K1234109" with neither gives "T12304L000": the added "0" keeps the derived code at ten
    // characters.
    if (product.startsWith(u'K') && product.size() == 8 && product[6] == u'0')
        return {"T" + product.mid(1, 3) + "0" + product[4] + stripe(product[5]) + logo() + "00"};
    return {overproduction, true};
}

std::optional<Record> cardItemOf(const Unit& unit, const CardItemCode& code) {
    Cursor items = unit.open(skcisl::table, "kod");
    if (code.exact ? items.seek(code.code) : items.seek(Prefix{code.code}))
        return items.record();
    return std::nullopt;
}

} // namespace tavelorn
