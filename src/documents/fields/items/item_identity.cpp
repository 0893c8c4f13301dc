/*
 * Decides whether a typed type, code or location may stand, and fills the item from the card it
 * finds. The type chooses the code list and, for goods, the location chooses the set of that list,
 * so a code is only meaningful once both are known. A code goes through `findCode`, then the check
 * of its group, then the fill; `acceptCodeForDocument` follows as a separate step and compares the
 * goods with what `rememberDocumentGoods` stored in the entry. Where an item is filled or priced
 * again, the accepted value ends up in `puvodni`, the value from before the next edit.
 */
#include "documents/fields/items/item_identity.h"

#include "core/access/rights.h"
#include "core/messages.h"
#include "handles/card_fields.h"
#include "handles/skcisl.h"
#include "handles/skpkod.h"
#include "handles/skpzhb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/uckodz.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "pricing/card.h"
#include "pricing/lines/line_filling.h"
#include "pricing/lines/line_reads.h"
#include "pricing/prices/stock_prices.h"

namespace tavelorn {
namespace {

using namespace skpzhb;

QString typeOfItem(const EditedItem& entry) {
    return entry.item[typ].trimmed();
}

/// The set of the goods list that a location uses (`CISLJEDN`), else the stock unit's own.
QString itemSetAt(const Unit& unit, const QString& location) {
    RightPlace place = placeOf(unit, "SK");
    place.list = "CISL";
    place.location = location;
    // Only the first two characters of the right's text name the set; an empty text means that the
    // location has no list of its own.
    const QString shared = IsprisText("CISLJEDN", place).left(2);
    return shared.isEmpty() ? unit.sets().stock : shared;
}

/// The code list of the item's type, in the order of `tag`.
Cursor codeList(const EditedItem& entry, const QString& tag) {
    const Unit& unit = entry.unit();
    if (typeOfItem(entry) == u"SK")
        return unit.firm().open(skcisl::table.inSet(itemSetAt(unit, entry.item[lokace])), tag);
    // The table name is joined from type, CISL and set: type VK with a set "01" opens VKCISL01.
    // The location plays no part here.
    return unit.firm().open(typeOfItem(entry) + "CISL" + unit.sets().stock, tag);
}

/// Whether a found item brings its location: not in modules of kinds P and M.
bool takesDefaultLocation(const EditedItem& entry) {
    const QString kind = entry.unit().moduleRow()[symods::typm];
    return typeOfItem(entry) == u"SK" && kind != u"P" && kind != u"M";
}

void takeDefaultLocation(EditedItem& entry, const Record& card) {
    // An item with skstr set is a receipt and takes naklok, an issue takes prolok. An empty
    // default leaves the item's location as it is.
    const QString usual = card[entry.item[skstr] ? card_fields::naklok : card_fields::prolok];
    if (!usual.isEmpty())
        entry.item.set(lokace, usual);
}

/// One pass of the look-up: by code, then for goods by bar code and by a partner's code.
std::optional<QString> findOnce(EditedItem& entry, const QString& typed) {
    const bool locationFollows = takesDefaultLocation(entry);
    const bool locationBlocked = Ispris("BLOKLOKACE", placeOf(entry.unit(), "SK"));
    Cursor list = codeList(entry, "kod");
    // Reads the row on which `list` stands, so a hit by bar code or partner's code must first be
    // sought in `list` as well. That second seek also drops codes whose goods are not in the list.
    const auto found = [&](bool mayMove) -> std::optional<QString> {
        if (locationFollows && mayMove)
            takeDefaultLocation(entry, list.record());
        return list.record()[card_fields::kod];
    };
    if (list.seek(typed))
        return found(!locationBlocked);
    // Bar codes and partner's codes exist for goods alone; another type is found by its code or
    // not at all.
    if (typeOfItem(entry) != u"SK")
        return std::nullopt;

    Cursor byBarCode = codeList(entry, "eankod");
    if (byBarCode.seek(typed.trimmed()) && list.seek(byBarCode.record()[card_fields::kod]))
        return found(!locationBlocked);

    Cursor partnerCodes = entry.unit().open(skpkod::table, "pkod");
    partnerCodes.setTest([](const Record& row) { return !row[skpkod::zruseno]; });
    // A partner's code brings the default location even under BLOKLOKACE, which holds it back for
    // the other two ways.
    if (partnerCodes.seek(typed) && list.seek(partnerCodes.record()[skpkod::kod]))
        return found(true);
    return std::nullopt;
}

// The list is opened afresh, so if the look-up has just moved the item to its default location,
// the card is sought in that location's set.
bool cardHasGroup(const EditedItem& entry, const QString& code) {
    Cursor list = codeList(entry, "kod");
    return list.seek(code) && !list.record()[card_fields::kodz].isEmpty();
}

// Returns nothing; callers write `return refuseCode(...), false`, where the comma runs the refusal
// and gives false as the answer.
void refuseCode(EditedItem& entry, const QString& group, int number) {
    Chyba(group, number, {.notice = true});
    entry.item.set(kod, QString());
    entry.refreshWindow();
}

// With an empty `code` this clears the item, which is how `acceptType` uses it.
void fillFromCode(EditedItem& entry, const QString& code) {
    EditedDocument& document = entry.document;
    NULUJ(entry.unit(), document.header(), entry.item, code,
          {.nutnacena = entry.nutnacena,
           .components = document.components(),
           .serialNumbers = document.serialNumbers()});
    // What was read for the former code no longer holds, so it is dropped before the reads for the
    // new one are made ahead.
    entry.reads->clear();
    if (typeOfItem(entry) == u"SK") {
        readLineAhead(*entry.reads, entry.unit(), entry.item);
        entry.sklcena = URCISKLC(entry.unit(), entry.item[lokace], code);
    }
}

/// A property that all goods of one document share, remembered by the window from the first that has it.
bool sharesWithDocument(EditedItem& entry, std::optional<QString>& remembered, Field<QString> property,
                        const QString& right, int message) {
    // Three states: unset means that nothing is checked, empty means that no goods have given a
    // value yet, and a text must be matched. After an empty start, goods from "CZ" set "CZ" and
    // goods from "DE" are then refused, as are goods whose own value is empty.
    if (!remembered || !Ispris(right, placeOf(entry.unit(), "SK")))
        return true;
    Cursor list = codeList(entry, "kod");
    if (!list.seek(entry.item[kod]))
        return true;
    const QString own = list.record()[property];
    if (remembered->isEmpty())
        remembered = own;
    else if (own != *remembered) {
        // Lends the remembered value as _zemep while the message is shown, for the customs
        // classification as well as for the country.
        const Scope lent{{"_zemep", *remembered}};
        Chyba("POLOZKY", message);
        return false;
    }
    return true;
}

} // namespace

bool paysAnotherDocument(const EditedItem& entry) {
    if (typeOfItem(entry) == u"NE" || entry.item[kod].isEmpty())
        return false;
    Cursor list = codeList(entry, "kod");
    Cursor groups = entry.unit().open(uckodz::table, "kodz");
    // The group is sought by the card's own kodz, so the card must be found first; a miss at
    // either step means that nothing is paid.
    return list.seek(entry.item[kod]) && groups.seek(list.record()[card_fields::kodz]) &&
           groups.record()[uckodz::uhrada];
}

namespace {

/// Whether a service of a payment group may stand here, and whether the paid document is asked for.
bool allowsPayment(EditedItem& entry) {
    const bool pays = paysAnotherDocument(entry);
    const Record& module = entry.unit().moduleRow();
    // A paying service may stand in a module of kind K with issklad set, and elsewhere only under
    // PLATPOL; otherwise the code is emptied.
    if (pays && !(module[symods::typm] == u"K" && module[symods::issklad]) &&
        !Ispris("PLATPOL", placeOf(entry.unit()))) {
        Chyba("POLOZKY", 79);
        entry.item.set(kod, QString());
        return false;
    }
    if (entry.saldoShown)
        entry.saldoShown = pays;
    return true;
}

/// The property of the first goods of the document's copy whose card has it, under the right; empty without.
QString firstOfDocumentGoods(const EditedItem& entry, Field<QString> property, const QString& right) {
    if (!entry.document.hasCopies() || !Ispris(right, placeOf(entry.unit(), "SK")))
        return {};
    for (const Record& row : entry.document.items().clone().all()) {
        if (row[typ] != u"SK")
            continue;
        const Card card = cardOf(entry.unit(), row);
        // Goods without the property are passed over, so an empty result means that none has it
        // and the next goods accepted may set it.
        if (card.row.has(property) && !card.row[property].isEmpty())
            return card.row[property];
    }
    return {};
}

} // namespace

// Has to run before codes are checked: while a value is unset, `sharesWithDocument` lets all goods
// pass. A missing right stores an empty text, not an unset one.
void rememberDocumentGoods(EditedItem& entry) {
    entry.zemepuvodu = firstOfDocumentGoods(entry, card_fields::zemep, "SPOLZEME");
    entry.celnizarazeni = firstOfDocumentGoods(entry, card_fields::celklas, "SPOLCELZAR");
}

bool acceptCodeForDocument(EditedItem& entry) {
    const QString type = typeOfItem(entry);
    if (type == u"SK" && !entry.item[kod].isEmpty()) {
        if (!sharesWithDocument(entry, entry.zemepuvodu, card_fields::zemep, "SPOLZEME", 81) ||
            !sharesWithDocument(entry, entry.celnizarazeni, card_fields::celklas, "SPOLCELZAR", 82))
            return false;
    }
    if (type == u"VK" && !allowsPayment(entry))
        return false;
    // The right's text is the name of a registered routine. Its result is not used, so it cannot
    // refuse the code by what it returns.
    if (const QString check = IsprisText("KONTRKOD", placeOf(entry.unit())).trimmed(); !check.isEmpty())
        registry().call(check, {entry.document.windowName});
    return true;
}

// The place of a letter in the first string gives the digit at the same place in the second: "ž"
// is sixth and becomes 6, "é" is last and becomes 0. Capitals count as small letters and other
// characters stay, so "Ž8A" gives "68A".
QString fromCzechKeyboard(const QString& typed) {
    static const QString letters = QStringLiteral("+ěščřžýáíé");
    static const QString digits = QStringLiteral("1234567890");
    QString meant = typed;
    for (QChar& character : meant) {
        const qsizetype at = letters.indexOf(character.toLower());
        if (at >= 0)
            character = digits[at];
    }
    return meant;
}

std::optional<QString> findCode(EditedItem& entry, const QString& typed) {
    // The text is tried as typed first, so a code that really contains such letters wins over its
    // reading as digits.
    if (std::optional<QString> code = findOnce(entry, typed))
        return code;
    if (!Ispris("CZEAN", placeOf(entry.unit(), "SK")))
        return std::nullopt;
    return findOnce(entry, fromCzechKeyboard(typed));
}

bool acceptType(EditedItem& entry) {
    const QString type = typeOfItem(entry);
    // The trimmed type is written back before the comparison, so that added blanks alone do not
    // count as a change and clear the item.
    entry.item.set(typ, type);
    if (entry.document.typpol() == u"UCHB" && !entry.unit().row()[syjedn::bezdod] && type == u"SK") {
        Chyba("POLOZKY", 10, {.notice = true});
        return false;
    }
    if (entry.unchanged(typ))
        return true;

    fillFromCode(entry, {});
    entry.locationEnabled = type != u"NE";
    entry.typeChanged = true;
    if (entry.saldoShown)
        entry.saldoShown = false;
    entry.refreshWindow();
    entry.puvodni = type;
    return true;
}

bool acceptCode(EditedItem& entry) {
    const HoldReads held(*entry.reads);
    const QString type = typeOfItem(entry);
    const QString typed = entry.item[kod];
    // A text item is looked up in no list; its code only has to be there.
    if (type == u"NE") {
        if (!typed.isEmpty())
            return true;
        Chyba("POLOZKY", 22, {.notice = true});
        return false;
    }
    if (typed.isEmpty() || entry.unchanged(kod))
        return true;

    std::optional<QString> code = findCode(entry, typed);
    if (!code) {
        // No callback, or a picker that cannot wait, gives nothing here: the typed code is refused
        // now, and a later choice is checked as a new entry.
        const std::optional<QString> chosen = entry.pickCode ? entry.pickCode(typed) : std::nullopt;
        if (chosen && !chosen->trimmed().isEmpty() && codeList(entry, "kod").seek(chosen->trimmed()))
            code = chosen->trimmed();
        else
            return refuseCode(entry, "POLOZKY", 23), false;
    }
    if ((type == u"SK" || type == u"VK") && !cardHasGroup(entry, *code)) {
        // The list is offered once more, so that another item can be chosen in place of this one.
        if (entry.pickCode)
            entry.pickCode(typed);
        return refuseCode(entry, "XXCISL", 21), false;
    }

    fillFromCode(entry, *code);
    entry.refreshWindow();
    // Keeps the code that was found, not the bar code that was typed, so that it is the value
    // compared at the next check.
    entry.puvodni = *code;
    return true;
}

bool acceptLocation(EditedItem& entry) {
    const QString location = entry.item[lokace];
    if (entry.unchanged(lokace))
        return true;
    const HoldReads held(*entry.reads);

    // Set even when the item has no code yet, because the picker takes its list of goods from
    // here.
    session().gskciakt = itemSetAt(entry.unit(), location);
    const QString code = entry.item[kod];
    if (code.isEmpty())
        return true;
    if (typeOfItem(entry) == u"SK") {
        readLineAhead(*entry.reads, entry.unit(), entry.item);
        entry.sklcena = URCISKLC(entry.unit(), location, code);
    }
    entry.refreshWindow();
    entry.puvodni = location;
    return true;
}

} // namespace tavelorn
