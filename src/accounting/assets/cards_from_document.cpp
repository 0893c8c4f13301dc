/*
 * Makes the number of asset cards follow the quantity of each qualifying item of a document. The
 * tie between the two is the item's key cislouc, which a card holds in vcislo: cardsOf finds cards
 * by it, withItem writes it and cancelled clears it. For each item the existing cards are
 * rewritten first, and only then are the missing ones inserted. Items stored under the document
 * number in lower case are handled last, and their cards are cancelled.
 */
#include "accounting/assets/cards_from_document.h"

#include "core/context/session.h"
#include "core/writes/row_writes.h"
#include "documents/saving/item_kind.h"
#include "handles/skuchb.h"
#include "handles/sypohb.h"
#include "handles/uckodm.h"
#include "handles/ucmevi.h"
#include "handles/uctype.h"
#include "platform/formula/variables.h"
#include "platform/values/text.h"

namespace tavelorn {
namespace {

const QString assetModule = QStringLiteral("MA");

/// What a card carries while it stands for a piece of an item, or once it no longer does.
Record withItem(Record card, const Record& header, const Record& item, const Record& group) {
    const Date supplied = header[sypohb::phdat];
    // Not each card record has this column, so it is set only where it exists.
    if (card.has(ucmevi::vystdat))
        card.set(ucmevi::vystdat, session().gdatum);
    // The price of one piece is cena less cenadph, divided by the quantity: 1210 less 210 over 2
    // pieces gives 500 on each card. The quantity is above zero here, because followItem calls
    // this only while the count of cards is still below it.
    card.set({{ucmevi::popmaj, item[skuchb::popis]},
              {ucmevi::vcislo, item[skuchb::cislouc]},
              {ucmevi::porcena, (item[skuchb::cena] - item[skuchb::cenadph]) / item[skuchb::mnoz]},
              {ucmevi::doklpor, header[sypohb::doklad]},
              {ucmevi::datpor, supplied},
              {ucmevi::datuved, supplied},
              {ucmevi::datprev, supplied},
              {ucmevi::kodm, group[uckodm::kodm]}});
    // The group's accounts with it: without them no depreciation would reach the card.
    for (const auto& account : {ucmevi::ucetpor, ucmevi::ucetopr, ucmevi::ucetodp, ucmevi::ucetvpro,
                                ucmevi::ucetvakt, ucmevi::ucetvman, ucmevi::ucetvdoz})
        card.setValue(account.name(), group.value(account.name()));
    return card;
}

// Clearing vcislo cuts the tie to the item, so cardsOf does not find this card again. If the
// quantity grows later, a new card is inserted and this one stays as it is. The accounts of the
// card are left alone.
Record cancelled(Record card) {
    return card.set({{ucmevi::popmaj, "STORNO"},
                     {ucmevi::vcislo, ""},
                     {ucmevi::porcena, Decimal()},
                     {ucmevi::doklpor, DocumentNumber()},
                     {ucmevi::datpor, Date()},
                     {ucmevi::datuved, Date()},
                     {ucmevi::datprev, Date()},
                     {ucmevi::kodm, ""}});
}

/// The numbers of the cards that stand for the item `key`, in their stored order.
std::vector<DocumentNumber> cardsOf(const Unit& books, const QString& key) {
    // The numbers are gathered before anything is written, since the rewriting may clear the very
    // field that is matched here.
    std::vector<DocumentNumber> found;
    for (const Record& card : books.open(ucmevi::table).all())
        if (card[ucmevi::vcislo] == key)
            found.push_back(card[ucmevi::doklad]);
    return found;
}

void rewrite(const Unit& books, const DocumentNumber& number, const std::function<Record(Record)>& change) {
    // The change is applied to the record as it stands now, found again by its number. A number
    // that is not found is passed over.
    Cursor cards = books.open(ucmevi::table, "doklad");
    if (cards.seek(number))
        MainEdit(cards, change(cards.record()));
}

/// The asset unit that takes the item's new cards: the one the account is bound to, else the current one.
std::optional<Unit> assetUnit(const Unit& books, const QString& account) {
    Cursor accounts = books.open(uctype::table, "ucetno");
    // An account that is bound to a unit which cannot be found falls through to the session's
    // current asset unit. When that is missing too, the result is empty and followItem inserts no
    // cards.
    if (accounts.seek(account))
        if (std::optional<Unit> bound = Unit::find(books.firm(), assetModule, accounts[uctype::jednno]))
            return bound;
    return Unit::find(books.firm(), assetModule, session().currentUnit(assetModule));
}

void followItem(const Unit& books, const Record& header, const Record& item, const Record& group) {
    const QString key = item[skuchb::cislouc];
    const std::vector<DocumentNumber> cards = cardsOf(books, key);
    const Decimal pieces = item[skuchb::mnoz];
    const auto live = [&](Record card) { return withItem(std::move(card), header, item, group); };
    int kept = 0;
    for (const DocumentNumber& card : cards) {
        // The first cards in stored order stay and the surplus is cancelled: with 5 cards and 3
        // pieces, three are refreshed and two become STORNO. A fraction asks for one more card, so
        // 2.5 pieces keep three.
        const bool stays = Decimal(kept) < pieces;
        rewrite(books, card, stays ? std::function<Record(Record)>(live) : cancelled);
        kept += stays ? 1 : 0;
    }
    if (pieces <= Decimal(kept))
        return;
    const std::optional<Unit> assets = assetUnit(books, item[skuchb::ucettrz]);
    if (!assets)
        return;
    Cursor into = openHeaders(*assets);
    // Counting goes on from the cards kept: 3 pieces with 1 card kept insert two more.
    for (Decimal made = kept; made < pieces; made += 1)
        MainIns(into, live(into.newRecord()), WriteContext(*assets));
}

} // namespace

// An unknown unit or a document that is not found ends the work without any change.
void cardsFromDocument(Database& firm, const DocumentNumber& document) {
    const std::optional<Unit> unit = Unit::of(firm, document);
    if (!unit)
        return;
    Cursor headers = openHeaders(*unit);
    if (!headers.seek(document))
        return;
    const Record header = headers.record();
    Cursor groups = unit->open(uckodm::table);
    // The items are copied out first, so that reading them is finished before any card is written.
    std::vector<Record> items;
    for (const Record& item : unit->open(skuchb::table, "cislouc").startingWith(document))
        items.push_back(item);
    for (const Record& item : items) {
        if (item[skuchb::typ] != "VK")
            continue;
        const QString account = item[skuchb::ucettrz];
        // A match leaves the groups cursor on the group whose acquisition account is the item's
        // account, and groups.record() below relies on that position.
        if (account.isEmpty() ||
            !groups.locate([&](const Record& group) { return group[uckodm::ucetpor] == account; }))
            continue;
        followItem(*unit, header, item, groups.record());
    }
    std::vector<QString> gone;
    // The keys found under the lower-case number are raised to capitals before cardsOf compares
    // them with vcislo.
    for (const Record& item : unit->open(skuchb::table, "cislouc").startingWith(document.lowered()))
        gone.push_back(upper(item[skuchb::cislouc]));
    for (const QString& key : gone)
        for (const DocumentNumber& card : cardsOf(*unit, key))
            rewrite(*unit, card, cancelled);
}

void KARTYDHM() {
    // Without the variable, or when it holds something other than text, there is no document to
    // follow and nothing happens.
    const std::optional<Value> saved = variables::find("_Ulozeny_Doklad");
    if (!saved || !saved->is(ValueType::Text))
        return;
    cardsFromDocument(session().firm(), DocumentNumber(saved->toDisplay().trimmed()));
}

} // namespace tavelorn
