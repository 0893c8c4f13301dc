/*
 * Three routines on items and stock cards: pricing the line open in an item window, filling the
 * table of partner codes, and listing the comments of an item's components. The first works on the
 * record in an open window, the other two straight on tables. Both bool routines return true even
 * when there was nothing to do, so the result tells a caller nothing about success.
 */
#include "trade/common/item_routines.h"

#include "core/context/session.h"
#include "core/context/unit.h"
#include "documents/framework/basedoklad.h"
#include "documents/framework/basepol.h"
#include "handles/card_fields.h"
#include "handles/skcisl.h"
#include "handles/skkomp.h"
#include "handles/skpkod.h"
#include "handles/skuchb.h"
#include "pricing/card.h"
#include "pricing/lines/line_amounts.h"
#include "pricing/terms.h"

namespace tavelorn {
namespace {

std::shared_ptr<basedoklad> documentWindow(const Value& inobj) {
    if (auto window = std::dynamic_pointer_cast<basedoklad>(Window::from(inobj)))
        return window;
    // Text is taken as the window's public name; a value of another type that is no document
    // window gives null.
    return inobj.is(ValueType::Text) ? Window::named<basedoklad>(inobj.toDisplay().trimmed()) : nullptr;
}

bool includesVat(basepol& window) {
    EditedItem& entry = window.itemEntry();
    // An answer held by the item entry goes before the card, and false counts as an answer too.
    if (entry.cenavcdph)
        return *entry.cenavcdph;
    const Record& item = window.record();
    if (item[skuchb::typ] == u"NE" || item[skuchb::skstr])
        return false;
    const Card card = cardOf(window.document().unit(), item);
    return card.row.has(card_fields::sdph) && card.row[card_fields::sdph];
}

} // namespace

bool KCENYPOL(const Value& inobj) {
    const std::shared_ptr<basedoklad> document = documentWindow(inobj);
    const auto item = document ? document->detail<basepol>("polobj") : nullptr;
    if (!item || item->isClosed())
        return true;
    Record& line = item->record();
    const Decimal quantity = line[skuchb::mnoz].abs();
    // The sign is set on the absolute value, so a repeated run changes nothing: with sides 1 and
    // 2, 5 becomes -5 and -5 stays -5.
    line.set(skuchb::mnoz, line[skuchb::skstr] != line[skuchb::ucstr] ? -quantity : quantity);
    PLNCENU(item->document().unit(), line, currencyOf(item->document().header()),
            {.gross = includesVat(*item)});
    item->refresh();
    return true;
}

bool PLNQFNSKPKOD() {
    const QString number = session().currentUnit("SK");
    const Unit stock(session().firm(), "SK", number.isEmpty() ? "01" : number);
    Cursor codes = stock.open(skpkod::table, "kod");
    for (const Record& card : stock.open(skcisl::table).all().records()) {
        const QString code = card[skcisl::kod];
        for (const auto& [partner, partnersCode] :
             {std::pair{QString(), code}, std::pair{QString(), QString(card[skcisl::eankod])},
              std::pair{QString(card[skcisl::prkod]), QString(card[skcisl::akod])}}) {
            // Seeking the whole triple before inserting lets the routine run again without
            // doubling rows.
            if (!codes.seek(code, partner, partnersCode))
                codes.insert({{skpkod::kod, code}, {skpkod::prkod, partner}, {skpkod::pkod, partnersCode}});
        }
    }
    return true;
}

QString VRATPOLROZKLAD(const QString& incislopz, const QString& incislouc) {
    const bool invoiced = !incislouc.trimmed().isEmpty();
    Cursor components = openTable(skkomp::table, invoiced ? "cislouc" : "cislopz");
    QString text;
    // The key is padded to its width, so "A1" does not find the components of "A10".
    for (const Record& row : components.startingWith(incislopz.trimmed())) {
        // The order index also finds components that are already invoiced; these must not be
        // listed as open.
        if (!invoiced && !row[skkomp::cislouc].isEmpty())
            continue;
        text += QString(row[skkomp::koment]).trimmed() + "\r\n";
    }
    return text;
}

} // namespace tavelorn
