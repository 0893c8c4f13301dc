/*
 * Shows the stock of one item in one location, with its prices, margins and limits, and lets the
 * limits be changed. The card keeps a copy of the location's stock row in its record; the
 * displayed figures are computed from that copy, and aktmnoz() reads it again when the user
 * returns to the card. A card opened with a code loads everything at once, while one opened empty
 * waits for takeCode() to accept a code. The buttons beside the figures gather the rows behind
 * them into a working copy, which a single detail window then lists. Saving writes the limits and
 * never the quantities.
 */
#include "documents/stock/stock_card.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/working_copy.h"
#include "handles/skcisl.h"
#include "handles/skcsci.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skschb.h"
#include "handles/skstlo.h"
#include "handles/skstsc.h"
#include "handles/skuchb.h"
#include "handles/skzbhb.h"
#include "platform/forms/prompter.h"
#include "platform/formula/registry.h"
#include "platform/values/clock.h"
#include "platform/values/czech.h"
#include "pricing/amounts/vat.h"
#include "pricing/prices/price_lists.h"
#include "pricing/prices/stock_prices.h"
#include "pricing/terms.h"
#include "ui/grids/maingrid.h"
#include "ui/launchers/code_lists.h"
#include "ui/windows/captions.h"

namespace tavelorn {
namespace {

constexpr auto quantityMask = "99 999 999.999";
constexpr auto priceMask = "999 999 999.99";
// Without the group spaces of the other two masks, as the limits are typed in and not just shown.
constexpr auto limitMask = "99999999.999";

// The unit is the session's current stock unit. A number missing from the list of units throws, so
// the card cannot be constructed without a unit.
Unit stockUnit() {
    std::optional<Unit> unit = Unit::find(session().firm(), "SK", session().gskakt);
    if (!unit)
        throw Error("Skladová jednotka " + session().gskakt + " není v číselníku jednotek.");
    return *unit;
}

// Item cards come from the set that the session names, not from the stock unit, and are ordered by
// code because the callers seek by it.
Cursor itemCards(const Unit& unit) {
    return unit.firm().open(skcisl::table.inSet(session().gskciakt), "kod");
}

// Rights are asked per location, so the same user may edit or see prices on one card and not on
// another.
RightPlace cardPlace(const Unit& unit, const QString& location) {
    return {.module = "SK", .list = "STLO", .unit = unit.number(), .location = location};
}

// A part of 25 in a whole of 200 gives 12.5. A whole of zero gives 0 in place of a division by
// zero.
Decimal percentOf(Decimal part, Decimal whole) {
    return whole.isZero() ? Decimal(0) : (part * 100 / whole).rounded(3);
}

} // namespace

// Prices and margin

Decimal listedPrice(const Unit& unit, const QString& code, Date date) {
    Cursor list = unit.open(skcsci::table, "kod");
    // Four candidates are gathered in one pass and ranked afterwards: the row valid from the very
    // date, the nearest earlier one, the latest of all, and any row of the code. With rows from 1
    // January and 1 March, 15 February takes January's price, while a date before both takes
    // March's.
    std::optional<Record> exact, before, latest, anyRow;
    for (const Record& row : list.startingWith(code)) {
        anyRow = row; // the last, which in descending order would be the first

        // Rows with a currency or a unit of measure of their own can serve only as the last
        // resort, through anyRow above.
        if (!row[skcsci::mena].isEmpty() || !row[skcsci::mjedn].isEmpty())
            continue;
        const Date from = row[skcsci::platiod];
        if (from == date)
            exact = row;
        if (from < date && (!before || from > (*before)[skcsci::platiod]))
            before = row;
        if (!latest || from > (*latest)[skcsci::platiod])
            latest = row;
    }
    // The latest row is reached only when each plain row starts after the date. A code without
    // rows is priced 0.
    const std::optional<Record>& chosen = exact ? exact : before ? before : latest ? latest : anyRow;
    return chosen ? (*chosen)[skcsci::cena1] : Decimal(0);
}

CardPrices cardPrices(const Unit& unit, const QString& location, const QString& code) {
    CardPrices prices;
    Cursor cards = itemCards(unit);
    // An unknown code returns the prices as they were initialised, and the price functions are not
    // called.
    if (!cards.seek(code))
        return prices;
    const Record item = cards.record();
    const Decimal listed =
        VRAT_PR_CENU(unit, {.type = "SK", .code = code, .date = session().gdatum}, PriceType::of("1").column)
            .amount;
    const QString vatCode = item[skcisl::dphprod];
    // The flag on the item card says whether the listed price includes VAT, and so which of the
    // two prices is listed and which is derived. If VRATDPH returns 21 for a listed 121 with VAT,
    // the price without it is 100.
    if (item[skcisl::sdph]) {
        prices.withVat = listed;
        prices.withoutVat = listed - VRATDPH(unit, listed, vatCode, true);
    } else {
        prices.withoutVat = listed;
        prices.withVat = listed + VRATDPH(unit, listed, vatCode);
    }
    // When no price came out of the pricing call, the price list is searched directly by
    // listedPrice().
    if (prices.withoutVat.isZero())
        prices.withoutVat = listedPrice(unit, code, session().gdatum);

    prices.stock = URCISKLC(unit, location, code);
    if (item[skcisl::komise] && stockFigures(unit, location, code).actual.isZero()) {
        // Goods on consignment that are not in yet are valued at the price of their permitted receipt.
        Cursor requests = unit.open(skpzhb::table);
        // The first receipt request with a permitted quantity for this item and location decides;
        // further ones are not averaged in.
        const bool found = requests.locate([&](const Record& row) {
            return row[skpzhb::typ] == u"SK" && row[skpzhb::lokace] == location && row[skpzhb::kod] == code &&
                   row[skpzhb::skstr] && !row[skpzhb::mnpovo].isZero();
        });
        if (found) {
            const Decimal quantity = requests[skpzhb::mnoz];
            // The value less its VAT, divided by the quantity: 605 with 105 of VAT for 5 pieces
            // gives 100 each. A request of zero quantity falls back on its own unit price, which
            // avoids the division.
            prices.stock = quantity.isZero()
                               ? requests[skpzhb::djcena]
                               : (requests[skpzhb::cena] - requests[skpzhb::cenadph]) / quantity;
        }
    }
    return prices;
}

// Goes once through the stock movements of the item in the location, adding up the sold part and
// the remainder side by side.
Margin itemMargin(const Unit& unit, const QString& location, const QString& code, Decimal price) {
    Decimal cost, sales, remainingValue, remainingQuantity;
    Cursor layers = unit.open(skrohb::table, "lkod");
    Cursor lines = unit.open(skuchb::table, "cislouc");
    for (const Record& row : layers.startingWith(location, code)) {
        if (row[skrohb::skstr]) {
            // Only the part of a receipt that has left the stock is a cost: a receipt worth 1000
            // with 400 remaining adds 600.
            cost += row[skrohb::skcena] - row[skrohb::zbcena];
        } else if (row[skrohb::cislouc].isEmpty()) {
            // An issue that names no invoice line counts as sold at its own stock value.
            sales += row[skrohb::skcena];
        } else if (lines.seek(row[skrohb::cislouc]) && !lines[skuchb::mnoz].isZero()) {
            // The net price of the invoice line for the quantity issued; a line of no quantity adds nothing.
            sales += row[skrohb::mnoz] * (lines[skuchb::cena] - lines[skuchb::cenadph]).abs() /
                     lines[skuchb::mnoz];
        }
        remainingValue += row[skrohb::zbcena];
        remainingQuantity += row[skrohb::zbyva];
    }
    Margin margin;
    // If nothing was sold or the cost is zero, both figures of the sold margin keep their initial
    // values.
    if (!sales.isZero() && !cost.isZero()) {
        margin.sold = sales - cost;
        margin.soldPercent = percentOf(margin.sold, cost);
    }
    // With 10 pieces left worth 800 and a price of 100, the expected margin is 200, which is 25
    // percent of the remaining value.
    if (!remainingQuantity.isZero() && !remainingValue.isZero()) {
        margin.expected = remainingQuantity * price - remainingValue;
        margin.expectedPercent = percentOf(margin.expected, remainingValue);
    }
    return margin;
}

// Pieces by serial number

Cursor serialPieces(const Unit& unit, const QString& location, const QString& code, bool available) {
    // The copy starts without rows and is ordered by location, code and serial number, the key
    // that the seeks below use.
    Cursor pieces = MkDoc(unit.open(skstsc::table), Order{.tag = "lcislo"});
    // The firm's comment chooses the source. Without SCROHB in it the stored states of the serial
    // numbers are taken; with it the states are worked out from the stock movements.
    if (!unit.firm().comment().contains("SCROHB")) {
        Cursor states = unit.open(skstsc::table, "lcislo");
        for (const Record& row : states.startingWith(location, code)) {
            // A piece in stock with a state of 1 and an objstav of -1 sums to 0, so it is listed
            // as in stock but not as available.
            if (row[skstsc::stav] > 0 && (!available || row[skstsc::stav] + row[skstsc::objstav] > 0))
                pieces.insert(row);
        }
        pieces.top();
        return pieces;
    }
    Cursor layers = unit.open(skrohb::table, "scfifo");
    for (const Record& layer : layers.startingWith(location, code)) {
        // Only receipts with something left hold pieces; issues and used up receipts are passed
        // over.
        if (!layer[skrohb::skstr] || layer[skrohb::zbyva].isZero())
            continue;
        // Several receipts may carry the same serial number. Their remainders are added into one
        // row, so that the number is listed once.
        if (pieces.seek(location, code, layer[skrohb::scislo]))
            pieces.update({{skstsc::stav, pieces[skstsc::stav] + layer[skrohb::zbyva]}});
        else
            pieces.insert({{skstsc::lokace, location},
                           {skstsc::kod, code},
                           {skstsc::scislo, layer[skrohb::scislo]},
                           {skstsc::stav, layer[skrohb::zbyva]}});
    }
    if (available) {
        // Available pieces are those in stock less the ones marked on open issue requests. A
        // request takes part only with a blocked or permitted quantity; a reserved or ordered one
        // leaves the pieces available.
        Cursor requests = unit.open(skpzhb::table);
        Cursor numbers = unit.open(skschb::table, "cislopz");
        for (const Record& request : requests.all()) {
            if (request[skpzhb::typ] != u"SK" || request[skpzhb::lokace] != location ||
                request[skpzhb::kod] != code || request[skpzhb::skstr] || request[skpzhb::zruseno] ||
                request[skpzhb::mnblok] + request[skpzhb::mnpovo] <= 0)
                continue;
            for (const Record& number : numbers.startingWith(request[skpzhb::cislopz])) {
                if (number[skschb::zruseno] || !pieces.seek(location, code, number[skschb::scislo]))
                    continue;
                const Decimal left = pieces[skstsc::stav] - number[skschb::mnoz];
                // A piece claimed by more than its state stops at zero and does not go negative,
                // so the test below drops it from the list.
                pieces.update({{skstsc::stav, left > 0 ? left : Decimal(0)}});
            }
        }
    }
    pieces.setTest([](const Record& row) { return row[skstsc::stav] != 0; });
    // The cursor goes to the first row that passes the test just set.
    pieces.top();
    return pieces;
}

// The card

polstav::polstav(const QString& name, const QString& lokace, const QString& kod, bool /*edit*/)
    : mainform({}, name), unit_(stockUnit()), lokace_(lokace.trimmed()), kod_(kod.trimmed()) {
    setCaption("Stav zásob " + kod_);
    property("lokace", lokace_);
    method("aktmnoz", [this] { aktmnoz(); });
}

bool polstav::init() {
    // A card opened without a code has nothing to load yet; takeCode() supplies the item later.
    if (!kod_.isEmpty()) {
        Cursor states = unit_.open(skstlo::table, "zbkod");
        for (const Record& row : states.startingWith(kod_)) {
            firmState_ += row[skstlo::stav];
            // Summed over the locations of the firm. A location with 10 in stock, 2 permitted and
            // 3 blocked for issue adds 5; reserved and ordered quantities are not taken off.
            firmAvailable_ += row[skstlo::stav] - row[skstlo::povvyd] - row[skstlo::blkvyd];
        }
        Cursor cards = itemCards(unit_);
        if (!cards.seek(kod_))
            return false;
        takeItem(cards.record());
        // Marks a card opened on a given item, and stays empty on a card opened without a code.
        // readRights() and uloz() tell the two apart by it, so it has to be set before the rights
        // are read.
        editedKey_ = lokace_ + kod_;
        codeAccepted_ = true;
        prices_ = cardPrices(unit_, lokace_, kod_);
    }
    readRights();
    aktmnoz();
    return true;
}

// Copies what the card shows, so that it no longer depends on the cursor that found the item. The
// code is taken from the item card and not from what was typed.
void polstav::takeItem(const Record& item) {
    kod_ = item[skcisl::kod];
    typed_ = kod_;
    popis_ = item[skcisl::popis];
    dpopis_ = item[skcisl::dpopis];
    consignment_ = item[skcisl::komise];
    serials_ = item[skcisl::serno];
    Cursor locations = unit_.open(skjelo::table, "lokace");
    // Pieces can be listed for an item with serial numbers, or for one in a location that records
    // them both at receipt and at issue; one of the two is not enough.
    pieceSerials_ =
        serials_ || (locations.seek(lokace_) && locations[skjelo::scprij] && locations[skjelo::scvyd]);
}

void polstav::readRights() {
    // The rights hold on an empty card too, where they would otherwise show prices to anybody.
    const RightPlace place = cardPlace(unit_, lokace_);
    // The right to insert is enough only on a card opened empty. If the code entered there turns
    // out to have a stock row, uloz() asks for the right to edit after all.
    mayEdit_ = Ispris("EDIT", place) || (editedKey_.isEmpty() && Ispris("INS", place));
    showsMargin_ = Ispris("MARZE", place);
    showsSelling_ = Ispris("PRCENA", place);
    showsStock_ = Ispris("SKCENA", place);
    showsFirm_ = Ispris("CSTAV", place);
}

void polstav::aktmnoz() {
    Cursor states = unit_.open(skstlo::table, "kod");
    if (!kod_.isEmpty() && states.seek(lokace_, kod_)) {
        // Read again from the table before it is copied, so that the card shows movements stored
        // since the last look.
        states.refresh();
        record() = states.record();
    } else {
        // An item not yet kept in this location gets a new record with its key filled in, which
        // the card shows like any other.
        record() = states.newRecord();
        record().set(skstlo::lokace, lokace_).set(skstlo::kod, kod_);
    }
    refresh();
}

Layout polstav::layout() {
    // Taken once, while the layout is built. The code can be typed or picked only on a card opened
    // without one.
    const bool empty = kod_.isEmpty();
    return Column{
        Form{
            {"Kód",
             field("kod", typed_).upper().width(15).enabled(empty).validIfModified([this](Control& box) {
                 return takeCode(box.value().text());
             }),
             button("vyber", ".\\<..", [this] { pickCode(); }).withoutValidation().visible(empty)},
            {"Popis", computed("popis", [this] { return popis_; }).width(50)},
            {"", computed("dpopis", [this] { return dpopis_; }).width(50)},
        },
        Row{movements(), stateInLocation()},
        limitsAndPrices(),
        Buttons{
            button("uloz", "\\<Ulož", [this] { uloz(); }).icon("document-save").visible([this] {
                return mayEdit_;
            }),
            button("marze", "Přehled marží", [this] { margins(); }).visible([this] { return showsMargin_; }),
            spacer(),
            closeButton("konec", CB_KONEC),
        },
    };
}

Layout polstav::movements() {
    const auto number = [this](const char* name, Field<Decimal> handle) -> TextBox& {
        return field(handle).named(name).readOnly(true).mask(quantityMask);
    };
    // The field name is passed on as text, because levelDetail() picks the column by name for each
    // row.
    const auto detailButton = [this](const char* name, const char* levelField, bool receipt,
                                     const char* caption) -> Button& {
        return button(name, "…",
                      [this, levelField, receipt, caption] { levelDetail(levelField, receipt, caption); })
            .withoutValidation()
            .toolTip(QString(caption).trimmed());
    };
    // Expected movement is the sum of the four levels above it: permitted 1, blocked 2, reserved 3
    // and ordered 4 give 10.
    const auto expected = [this](bool receipt) {
        const Record& r = record();
        return receipt ? r[skstlo::povprij] + r[skstlo::blkprij] + r[skstlo::rezprij] + r[skstlo::objprij]
                       : r[skstlo::povvyd] + r[skstlo::blkvyd] + r[skstlo::rezvyd] + r[skstlo::objvyd];
    };
    const auto rohb = [this](bool receipt) {
        // Copied for the filter, so that it compares with the item of the moment when the button
        // was pressed.
        const QString location = lokace_, code = kod_;
        openDetail(
            "ROHB",
            [location, code, receipt](const Record& row) {
                // Rows without a cislozb are left out of the overview.
                return row[skrohb::lokace] == location && row[skrohb::kod] == code &&
                       row[skrohb::skstr] == receipt && !row[skrohb::cislozb].isEmpty();
            },
            receipt ? "Přehled příjmu pro " : "Přehled výdeje pro ");
    };
    return Group{
        "Pohyb",
        Form{
            {"", "Příjem", "", "Výdej"},
            {"Celkový obrat", number("prijem", skstlo::prijem),
             button("detprijem", "…", [rohb] { rohb(true); }).withoutValidation(),
             number("vydej", skstlo::vydej),
             button("detvydej", "…", [rohb] { rohb(false); }).withoutValidation()},
            {"Povoleno", number("povprij", skstlo::povprij),
             detailButton("detpovprij", "mnpovo", true, "Přehled povoleného příjmu pro "),
             number("povvyd", skstlo::povvyd),
             detailButton("detpovvyd", "mnpovo", false, "Přehled povoleného výdeje pro ")},
            {"Blokováno", number("blkprij", skstlo::blkprij),
             detailButton("detblkprij", "mnblok", true, "Přehled blokovaného příjmu pro "),
             number("blkvyd", skstlo::blkvyd),
             detailButton("detblkvyd", "mnblok", false, "Přehled blokovaného výdeje pro ")},
            {"Rezervováno", number("rezprij", skstlo::rezprij),
             detailButton("detrezprij", "mnreze", true, "Přehled rezervovaného příjmu pro "),
             number("rezvyd", skstlo::rezvyd),
             detailButton("detrezvyd", "mnreze", false, "Přehled rezervovaného výdeje pro ")},
            {"Objednáno", number("objprij", skstlo::objprij),
             detailButton("detobjprij", "mnobje", true, "Přehled objednaného příjmu pro "),
             number("objvyd", skstlo::objvyd),
             detailButton("detobjvyd", "mnobje", false, "Přehled objednaného výdeje pro ")},
            {"Očekáváno", computed("ocekprij", [expected] { return expected(true); }).mask(quantityMask), "",
             computed("ocekvyd", [expected] { return expected(false); }).mask(quantityMask)},
        },
    };
}

Layout polstav::stateInLocation() {
    // The pointer to member selects one of the figures that stockFigures() works out. They are
    // computed from the record at each display, so a new record from aktmnoz() is enough to change
    // them all.
    const auto figure = [this](const char* name, Decimal StockFigures::*part) -> TextBox& {
        return computed(name, [this, part] { return stockFigures(record()).*part; }).mask(quantityMask);
    };
    return Column{
        Group{
            "Stav v lokaci",
            Form{
                {"Skutečný", figure("skutecny", &StockFigures::actual),
                 button("detskut", "…", [this] { serialDetail(false); }).withoutValidation().visible([this] {
                     // Wider than the condition of the button below: the pieces in stock are
                     // offered also where only the location records serial numbers, the available
                     // ones only for items that carry them.
                     return pieceSerials_;
                 })},
                {"K dispozici", figure("kdispozici", &StockFigures::available),
                 button("detdisp", "…", [this] { serialDetail(true); }).withoutValidation().visible([this] {
                     return serials_;
                 })},
                {"Volné", figure("volne", &StockFigures::free)},
                {"Nadbytečné", figure("nadbytecne", &StockFigures::surplus)},
            }},
        Group{"Celkem ve firmě",
              Form{
                  {"Stav", computed("cstav", [this] { return firmState_; }).mask(quantityMask)},
                  {"K dispozici", computed("cdisp", [this] { return firmAvailable_; }).mask(quantityMask)},
              }}
            .visible([this] { return showsFirm_; }),
    };
}

Layout polstav::limitsAndPrices() {
    const auto editable = [this] { return mayEdit_; };
    // Holds a reference to the price and not its value, so that a price set later by takeCode() is
    // shown. It must therefore be given members of the window, never temporaries.
    const auto price = [](const char* name, const Decimal& value) -> TextBox& {
        return computed(name, [&value] { return value; }).mask(priceMask);
    };
    return Row{
        Group{"Limity",
              Form{
                  {"Minimální", field(skstlo::minstav).mask(limitMask).enabled(editable)},
                  {"Maximální", field(skstlo::maxstav).mask(limitMask).enabled(editable)},
                  {field(skstlo::neobj)
                       .caption("Při doplňování ignorovat již objednané zásoby")
                       .enabled(editable)},
                  {field(skstlo::nadmin).caption("Doplnit do maxima je-li stav > minimum").enabled(editable)},
                  {"Místo", field(skstlo::misto).enabled(editable)},
              }},
        Group{"Ceny",
              Form{
                  {"Prodejní bez DPH",
                   price("prodbez", prices_.withoutVat).visible([this] { return showsSelling_; })},
                  {"Prodejní vč. DPH",
                   price("prodvc", prices_.withVat).visible([this] { return showsSelling_; })},
                  {"Skladová", price("skladova", prices_.stock).visible([this] { return showsStock_; })},
              }}
            .visible([this] { return showsSelling_ || showsStock_; }),
    };
}

// Accepts a typed code and fills the card from it. An empty code passes, so that the field can be
// left, but it does not set codeAccepted_, without which uloz() refuses.
bool polstav::takeCode(const QString& typed) {
    const QString code = typed.trimmed();
    if (code.isEmpty())
        return true;
    Cursor cards = itemCards(unit_);
    // An unknown code is not accepted; the code list opens at once, so that the user can choose
    // one.
    if (!cards.seek(code)) {
        pickCode();
        return false;
    }
    takeItem(cards.record());
    codeAccepted_ = true;
    Cursor states = unit_.open(skstlo::table, "kod");
    if (states.seek(lokace_, kod_)) {
        // When the item already has a row in this location, its limits are loaded first, so that a
        // save does not replace them with the blank ones of a new record.
        for (FieldHandle limit :
             {FieldHandle(skstlo::minstav), FieldHandle(skstlo::maxstav), FieldHandle(skstlo::neobj),
              FieldHandle(skstlo::nadmin), FieldHandle(skstlo::misto)})
            record().setValue(limit.name(), states.record().value(limit.name()));
    }
    record().set(skstlo::kod, kod_);
    // The same price that margins() uses to value the remaining stock.
    prices_.withoutVat = listedPrice(unit_, kod_, session().gdatum);
    return true;
}

void polstav::pickCode() {
    control("kod").setFocus();
    // The target is the path of the code field on this window, which tells the list where the
    // chosen code goes. The list starts from what has been typed so far.
    const CodeListCall call{.code = "SKCISL",
                            .caption = "Číselník zásob",
                            .unit = session().gskciakt,
                            .tag = "KOD",
                            .editor = "skczed",
                            .target = path() + ".kod.value",
                            .keyField = "KOD",
                            .start = typed_,
                            .upperStart = true,
                            .date = session().gdatum,
                            .location = lokace_};
    // A list class registered as SKCISL takes precedence over the general one; both get the same
    // call.
    if (registry().hasClass("SKCISL"))
        GENCISLCLAS("SKCISL", call);
    else
        GENCISL(call);
}

void polstav::uloz() {
    if (!codeAccepted_) {
        Chyba("POLOZKY", 5);
        return;
    }
    const RightPlace place = cardPlace(unit_, lokace_);
    Cursor states = unit_.open(skstlo::table, "kod");
    // Looked up again at the moment of saving, since the row may have appeared or gone while the
    // card was open. The answer decides between an update and an insert.
    const bool exists = states.seek(lokace_, kod_);
    // A card opened empty may meet a row that is there already: changing it is an edit like any other.
    if (exists && !Ispris("EDIT", place)) {
        Chyba("SKSTAV", 1);
        return;
    }
    // A card opened on a given item does not create a row: if there is none now, the card closes
    // and nothing is written.
    if (!exists && !editedKey_.isEmpty()) {
        close();
        return;
    }
    const Record& r = record();
    // Only the limits are named, so quantities that other movements have changed since the card
    // was read are left as they are in the table.
    Changes limits{{skstlo::minstav, r[skstlo::minstav]},
                   {skstlo::maxstav, r[skstlo::maxstav]},
                   {skstlo::neobj, r[skstlo::neobj]},
                   {skstlo::nadmin, r[skstlo::nadmin]},
                   {skstlo::misto, r[skstlo::misto]}};
    GuardedTransaction transaction(unit_.firm());
    if (exists) {
        // A changed row records who changed it and when, while a new one records who entered it,
        // in separate fields, so the original entry survives later edits.
        limits.emplace_back(skstlo::opravil, session().gaktjmeno);
        limits.emplace_back(skstlo::datopra, Clock::now());
        states.update(limits);
    } else {
        // The key comes from the window and not from the limits, and only a new row needs it.
        limits.emplace_back(skstlo::lokace, lokace_);
        limits.emplace_back(skstlo::kod, kod_);
        limits.emplace_back(skstlo::zadaval, session().gaktjmeno);
        limits.emplace_back(skstlo::datzada, Clock::now());
        states.insert(limits);
    }
    transaction.commit();
    close();
}

void polstav::margins() {
    // The remaining stock is valued at the selling price without VAT, to match the sales, which
    // are net of VAT as well.
    const Margin margin = itemMargin(unit_, lokace_, kod_, prices_.withoutVat);
    const auto amount = [](Decimal value) { return czech::fixedNumber(value, 14, 2).trimmed(); };
    const auto percent = [](Decimal value) { return czech::fixedNumber(value, 8, 3).trimmed(); };
    prompter().ask({.text = "Přehled marží pro kód " + kod_ + " na lokaci " + lokace_ + ":\n\n" +
                            "Marže na prodaných zásobách činí: " + amount(margin.sold) + " (" +
                            percent(margin.soldPercent) + "%)\n" +
                            "Předpokládaná marže pro aktuální stav činí: " + amount(margin.expected) + " (" +
                            percent(margin.expectedPercent) + "%)",
                    .title = "Informace",
                    .icon = MessageIcon::Information});
}

void polstav::levelDetail(const char* levelField, bool receipt, const QString& caption) {
    // Copied by value, since the filter outlives the pointer and is handed on to openDetail().
    const QString location = lokace_, code = kod_, level = levelField;
    openDetail(
        "PZHB",
        [location, code, receipt, level](const Record& row) {
            // The level's name selects the column at run time: with mnblok only requests with a
            // blocked quantity other than zero remain. Cancelled requests are left out.
            return row[skpzhb::typ] == u"SK" && row[skpzhb::lokace] == location && row[skpzhb::kod] == code &&
                   row[skpzhb::skstr] == receipt && !row[skpzhb::zruseno] &&
                   !row.value(level).as<Decimal>().isZero();
        },
        caption);
}

void polstav::serialDetail(bool available) {
    const QString caption = available ? "Přehled kusů k dispozici pro " : "Přehled kusů na skladě pro ";
    // The detail windows of the card share one name, so the previous one closes before the next is
    // created.
    if (const auto open = detail<Window>("detstav"))
        open->close();
    if (const auto window = createDetail<detstav>(
            "detstav", "SK", "STSC", "03", serialPieces(unit_, lokace_, kod_, available), caption + kod_))
        window->show();
}

void polstav::openDetail(const QString& soubor, RowTest rows, const QString& caption) {
    if (const auto open = detail<Window>("detstav"))
        open->close();
    // Stock movements are read through an index on location and code, but requests are read from
    // end to end, so the filter itself has to test the location and the code.
    Cursor source = soubor == u"ROHB" ? unit_.open(skrohb::table, "lkod") : unit_.open(skpzhb::table);
    // The window lists a copy of the matching rows as they were when the button was pressed; later
    // changes appear when it is opened again.
    Cursor copy = MkDoc(source);
    for (const Record& row : soubor == u"ROHB" ? source.startingWith(lokace_, kod_) : source.all()) {
        if (rows(row))
            copy.insert(row);
    }
    copy.top();
    if (const auto window =
            createDetail<detstav>("detstav", "SK", soubor, "03", std::move(copy), caption + kod_))
        window->show();
}

void polstav::whenActivated(bool firstTime) {
    // The first time, init() has just loaded the figures. Later, an open detail window is brought
    // forward, and without one the figures are read again.
    if (firstTime)
        return;
    if (const auto open = detail<Window>("detstav")) {
        open->show();
        return;
    }
    aktmnoz();
}

void polstav::whenClosed() {}

// The rows behind a figure

detstav::detstav(const QString& modul, const QString& soubor, const QString& wdno, Cursor rows,
                 const QString& caption)
    : detform(caption), modul_(modul), soubor_(soubor.left(4)), wdno_(wdno), rows_(std::move(rows)) {
    addShortcut("ESC", [this] { close(); });
}

void detstav::whenActivated(bool /*firstTime*/) {
    // The data toolbar moves in its rows and opens the documents that they name.
    setShownData(ShownData::List);
}

void detstav::whenDeactivated() {
    setShownData(ShownData::None);
}

Layout detstav::layout() {
    auto& list = listGrid("polozky", {modul_, soubor_, wdno_}).over(rows_).hlklic("");
    // Only stock movements name a receipt or issue document and an invoice line, so these
    // relations are added for them alone.
    if (soubor_ == u"ROHB") {
        const Unit unit = stockUnit();
        list.related(unit.open(skzbhb::table, "cislozb"), Formula("cislozb"))
            .related(unit.open(skuchb::table, "cislouc"), Formula("cislouc"));
    }
    return Column{list.lines(12).stretch(1), Buttons{spacer(), closeButton("konec", "S\\<končit")}};
}

} // namespace tavelorn
