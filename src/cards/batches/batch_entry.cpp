/*
 * Takes a batch quantity out of a production order and issues the cards for it. plndata() fills
 * the window and has proposeRows() derive the card rows from the order that made the cards;
 * takeCode() works out a row's figures again from its code; uloz() asks for confirmation and runs
 * write() within storeChanges(). A batch smaller than the run splits the order in two, while any
 * other stays in the same order. The card rows in `rows_` and the quantity `vdnaklad_` are the
 * state that these steps share.
 */
#include "cards/batches/batch_entry.h"

#include "cards/batches/order_split.h"
#include "cards/entry/stock_items.h"
#include "cards/stock/card_rows.h"
#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/messages.h"
#include "documents/saving/item_kind.h"
#include "documents/stock/stock_figures.h"
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skschb.h"
#include "handles/skstsc.h"
#include "handles/sypohb.h"
#include "platform/forms/prompter.h"
#include "platform/values/czech.h"
#include "platform/values/text.h"
#include "workflow/actions/state_action.h"

namespace tavelorn {
namespace {

constexpr int noMainLineRefusal = 801;

const QString batchMask = "999999";
const QString overproduction = "NADPRODUKCEI";
/// The days that a batch takes when the order's item does not say.
constexpr int productionDays = 5;

/// The code with its last character made "0": the card of a product whose last character marks it so.
QString blankCardCode(const QString& code) {
    // Trailing blanks go first, or the character replaced would be a space: "K1231 " becomes
    // "K1230". An empty code stays empty.
    QString blank = trimmedRight(code);
    if (!blank.isEmpty())
        blank[blank.size() - 1] = u'0';
    return blank;
}

/// The production order that makes the cards of an item: the first one for that item with that product.
std::optional<DocumentNumber> cardSourceOrder(const Unit& unit, const QString& itemKey,
                                              const QString& product) {
    for (const Record& header : unit.open(sypohb::table).all()) {
        if (header[sypohb::doklad].text().startsWith(u"VY") &&
            trimmedRight(header[sypohb::doklno]) == itemKey &&
            trimmedRight(header[sypohb::kodsest]) == product)
            return DocumentNumber(header[sypohb::doklad]);
    }
    return std::nullopt;
}

/// The first stock line of a document that `test` picks, in stored order.
std::optional<Record> stockLineOf(const Unit& unit, const DocumentNumber& document,
                                  const std::function<bool(const QString& code)>& test) {
    for (const Record& item : unit.open(skpzhb::table).all()) {
        // A line's key starts with its document's number, so the prefix test picks the document's
        // lines.
        if (item[skpzhb::cislopz].startsWith(document.text()) && item[skpzhb::typ] == u"SK" &&
            test(trimmedRight(item[skpzhb::kod])))
            return item;
    }
    return std::nullopt;
}

std::optional<Record> overproductionLineOf(const Unit& unit, const DocumentNumber& order) {
    for (const Record& item : unit.open(skpzhb::table, "cislopz").startingWith(order)) {
        if (item[skpzhb::typ] == u"SK" && item[skpzhb::skstr] &&
            trimmedRight(item[skpzhb::kod]) == overproduction)
            return item;
    }
    return std::nullopt;
}

/// What the line's stock layers still hold.
Decimal remainingOf(const Unit& unit, const Record& line) {
    Decimal rest;
    const QString key = line[skpzhb::cislopz];
    for (const Record& layer : unit.open(skrohb::table, "pzzb").startingWith(key)) {
        // A prefix search can also bring rows whose longer key merely begins with this one, so the
        // full key is compared.
        if (layer[skrohb::cislopz] == key)
            rest += layer[skrohb::zbyva];
    }
    return rest;
}

/// The products whose batches issue no cards of a product of the plant ("K…").
bool takesNoProductCards(const QString& product) {
    return product.startsWith(u"PERSON") || product.startsWith(u"PPERSON") || product.startsWith(u"PPOLY");
}

} // namespace

QString batchSerial(const QString& serial, Date delivery, const QString& batch) {
    // Serial S12 and batch 7 give "S12 (date) 7". The cut at 32 characters takes from the end, so
    // a long serial costs the batch its last characters first.
    return (serial.trimmed() + " (" + czech::date(delivery) + ") " + batch).left(32);
}

stkorvadata1::stkorvadata1(const EntryCall& call)
    : CardIssueWindow(call,
                      {.caption = "Určení množství pro postupnou datifikaci", .lokace = "ZK", .smena = false}) {}

// The right `DATIBLKDAT` locks the delivery date, which then stays at what plndata() set. The
// production time is for display only and does not follow a date that is typed.
Layout stkorvadata1::entries() {
    return Column{
        Form{
            {"\\<Dávka čerpaná v rámci postupné datifikace",
             Row{field<Spinner>("vdnaklad", vdnaklad_).increment(100).spinRange(1, 999999).mask(batchMask).width(10),
                 field("mjedn1", mjedn1_).width(6).readOnly(true)}},
            {"\\<Termín dodání",
             field("phdat", phdat_).enabled([this] { return !Ispris("DATIBLKDAT", placeOf(unit())); })},
            {"Doba výroby", field("doba", doba_).mask("999").width(6).readOnly(true)},
            {"\\<ID dávky", field("iddavky", iddavky_).length(10).width(12)},
        },
        Form{
            columnHeadings({{"Sklad pro výdej karet", 24}, {"", 25}, {"K dispozici", 10}, {"Vydat", 10}},
                           "Vydané karty"),
            cardRow(0, ""),
            cardRow(1, ""),
        },
    };
}

std::optional<Decimal> stkorvadata1::available(const CardRow& row) const {
    const std::optional<Record> card = stockItem(unit(), row.karty);
    if (!card)
        return std::nullopt;
    // A card with serial numbers is counted only under the order's own serial. With 40 in stock
    // and 60 expected the result is 100 for a holder of `DATISPRIJ` and 40 for others; a missing
    // state row counts as 0.
    if ((*card)[skcisl::serno]) {
        Cursor states = unit().open(skstsc::table, "lcislo");
        if (!states.seek(row.lokace, row.karty, QString(dokldata()[sypohb::vcislo])))
            return Decimal();
        Decimal stock = states[skstsc::stav];
        const Decimal expected = states[skstsc::objstav];
        if (expected > 0 && Ispris("DATISPRIJ", placeOf(unit())))
            stock += expected;
        return stock;
    }
    return stockFigures(unit(), row.lokace, row.karty).actual;
}

Verdict stkorvadata1::takeCode(int index) {
    CardRow& row = rows_[index];
    if (row.karty.trimmed().isEmpty())
        return true;
    const std::optional<Decimal> stock = available(row);
    // No value means an unknown card, unlike a stock of 0: the list of goods opens and the check
    // fails.
    if (!stock) {
        pickCards(index, "Číselník zboží");
        return false;
    }
    row.stavk = *stock;
    // Stock 300, batch 500 and run 1000 propose 300. The outer maximum turns a negative stock into
    // 0.
    row.mkarty = std::max(Decimal(), std::min({*stock, vdnaklad_, Decimal(dokldata()[sypohb::kssest])}));
    return true;
}

void stkorvadata1::nuluj() {
    vdnaklad_ = 0;
    iddavky_.clear();
    rows_.fill(CardRow{});
}

void stkorvadata1::plndata() {
    // Clearing comes before the order test, so a window without an order keeps no quantities or
    // card rows from another.
    nuluj();
    if (!hasOrder())
        return;
    const std::optional<Record> product = stockItem(unit(), dokldata()[sypohb::kodsest]);
    mjedn1_ = product ? QString((*product)[skcisl::mjedn]) : QString();
    const QString source = trimmedRight(dokldata()[sypohb::doklno]);
    Cursor items = unit().open(skpzhb::table, "cislopz");
    int days = productionDays;
    // The ordered item the order was made for says how many days its production takes, where it says any.
    if (!source.isEmpty() && items.seek(source) && !items[skpzhb::zamek].isZero())
        days = items[skpzhb::zamek].rounded().toInt();
    doba_ = days;
    phdat_ = session().gdatum + days;
    // nuluj() has emptied the rows, their locations included, so the window's own is put back
    // before the proposal may replace it.
    for (CardRow& row : rows_)
        row.lokace = lokace();
    proposeRows();
}

void stkorvadata1::proposeRows() {
    const QString source = trimmedRight(dokldata()[sypohb::doklno]);
    if (source.isEmpty())
        return;
    // The source key names an item; its first 12 characters are taken as the number of the
    // document it belongs to.
    const DocumentNumber document(source.left(12));
    const QString product = trimmedRight(dokldata()[sypohb::kodsest]);
    std::optional<DocumentNumber> cards;
    std::optional<Record> main, sourceItem;
    QString blank;
    // Three kinds of product lead to the order that made the cards: PERSON… through the first K…
    // line of the source document, K…1 through the source item with the last character of its code
    // set to 0, K…0 through the line with the same code. Others get no proposal.
    if (product.startsWith(u"PERSON")) {
        if (const auto line =
                stockLineOf(unit(), document, [](const QString& code) { return code.startsWith(u'K'); }))
            cards = cardSourceOrder(unit(), trimmedRight((*line)[skpzhb::cislopz]),
                                    trimmedRight((*line)[skpzhb::kod]));
    } else if (product.startsWith(u'K') && product.endsWith(u'1')) {
        Cursor items = unit().open(skpzhb::table, "cislopz");
        if (items.seek(source)) {
            // Kept even when no order for the blank cards is found, so the rows still get their
            // location and codes, only without quantities.
            sourceItem = items.record();
            blank = blankCardCode((*sourceItem)[skpzhb::kod]);
            cards = cardSourceOrder(unit(), source, blank);
        }
    } else if (product.startsWith(u'K') && product.endsWith(u'0')) {
        if (const auto line =
                stockLineOf(unit(), document, [&](const QString& code) { return code == product; }))
            cards = cardSourceOrder(unit(), trimmedRight((*line)[skpzhb::cislopz]), product);
    } else {
        return;
    }
    if (cards)
        main = mainLineOf(unit(), *cards);
    const std::optional<Record> placedBy = sourceItem ? sourceItem : main;
    if (placedBy) {
        rows_[0].lokace = rows_[1].lokace = (*placedBy)[skpzhb::lokace];
        rows_[0].karty = overproduction;
        // `main` is set whenever `sourceItem` is not, or `placedBy` would be empty.
        rows_[1].karty = sourceItem                      ? blank
                         : product.startsWith(u"PERSON") ? trimmedRight((*main)[skpzhb::kod])
                                                         : blankCardCode((*main)[skpzhb::kod]);
    }
    if (!cards)
        return;
    // Overproduction is proposed whole, as all that its layers still hold.
    if (const std::optional<Record> over = overproductionLineOf(unit(), *cards))
        rows_[0].stavk = rows_[0].mkarty = remainingOf(unit(), *over);
    if (main) {
        rows_[1].stavk = remainingOf(unit(), *main);
        rows_[1].mkarty = std::min({rows_[1].stavk, vdnaklad_, Decimal(dokldata()[sypohb::kssest])});
    }
}

bool stkorvadata1::uloz() {
    const QString question = "Opravdu zákazník požaduje datifikaci " + vdnaklad_.toString(0) +
                             " karet a dodal databázi pro datifikaci výše uvedeného množství karet?";
    if (prompter().ask({.text = question,
                        .title = "Dotaz",
                        .icon = MessageIcon::Question,
                        .buttons = {Answer::Ok, Answer::Cancel},
                        .defaultButton = Answer::Cancel}) != Answer::Ok)
        return false;
    // A confirmed batch of 0 counts as done and writes nothing.
    if (vdnaklad_.isZero())
        return true;
    const Decimal run = dokldata()[sypohb::kssest];
    const std::optional<Record> main = mainLineOf(unit(), order());
    // A batch below the run moves its cards onto a new order with the product: without the product line
    // they would belong to no order.
    if (vdnaklad_ < run && !main) {
        refuse(noMainLineRefusal);
        return false;
    }
    // An empty record stands for a missing product line; it gets this far only when the batch is
    // not below the run, and write() looks for the key before using it.
    return storeChanges([&] { return write(main.value_or(Record())); });
}

bool stkorvadata1::write(const Record& mainLine) {
    const Decimal run = dokldata()[sypohb::kssest];
    const QString product = dokldata()[sypohb::kodsest];
    Cursor headers = openHeaders(unit());
    headers.seek(order());
    NewOrderLines lines(unit());
    // For a run of 1000 and a batch of 300 the order keeps 700 and a new order takes 300. The
    // product line is recoded and set to the rest before it is copied.
    if (vdnaklad_ < run) {
        const Decimal rest = run - vdnaklad_;
        headers.update({{sypohb::kssest, rest}});
        recodeMainLine(unit(), mainLine, product);
        changeMainLine(unit(), mainLine, rest, LevelChange::Set);
        const QString serial = batchSerial(dokldata()[sypohb::vcislo], phdat_, iddavky_);
        // Taken after the update, so it carries the rest as its quantity; the copy for the new
        // order therefore sets its own below.
        const Record now = headers.record();
        // The product line is read again because the two calls above work on the stored one, while
        // `mainLine` is an older copy.
        lines.addMainLine(
            *mainLineOf(unit(), order()), now, vdnaklad_, serial,
            {{skpzhb::djcena, Decimal(1)}, {skpzhb::dcena, vdnaklad_}, {skpzhb::cena, vdnaklad_}});
        addIssueLines(lines, now);
        Record batch = now;
        batch.set({{sypohb::phdat, phdat_},
                   {sypohb::spldat, phdat_},
                   {sypohb::vcislo, serial},
                   {sypohb::kssest, vdnaklad_}});
        const std::optional<Record> made = lines.insertOrder(batch);
        if (!made)
            return false;
        takeOrder(*made);
        answerWith(Value(heldDocumentResult));
        return true;
    }
    // The order itself becomes the batch here, so its header changes only in the dates. Its
    // product line is touched only when the batch equals the run; a larger batch gets just the
    // dates and the issue lines.
    headers.update({{sypohb::phdat, phdat_}, {sypohb::spldat, phdat_}});
    if (vdnaklad_ == run && mainLine.has(skpzhb::cislopz)) {
        if (product.startsWith(u'K'))
            recodeMainLine(unit(), mainLine, product);
        numberMainLine(unit(), *mainLineOf(unit(), order()), QString(dokldata()[sypohb::vcislo]).trimmed());
    }
    addIssueLines(lines, headers.record());
    return lines.saveInto(order());
}

void stkorvadata1::addIssueLines(NewOrderLines& lines, const Record& header) const {
    const QString product = header[sypohb::kodsest];
    const Date today = session().gdatum;
    // Rows go in from the last to the first, so `rows_[1]` is added before `rows_[0]`, where the
    // overproduction is proposed.
    for (int index = rowCount - 1; index >= 0; --index) {
        const CardRow& row = rows_[index];
        const std::optional<Record> card = stockItem(unit(), row.karty);
        if (row.mkarty.isZero() || !card || (takesNoProductCards(product) && row.karty.startsWith(u'K')))
            continue;
        Record line = lines.items().newRecord();
        // The unit price is 1, so both price fields equal the quantity: 250 cards come to 250.
        line.set({{skpzhb::typ, "SK"},
                  {skpzhb::kod, (*card)[skcisl::kod]},
                  {skpzhb::popis, (*card)[skcisl::popis]},
                  {skpzhb::mjedn, (*card)[skcisl::mjedn]},
                  {skpzhb::lokace, row.lokace},
                  {skpzhb::cillok, row.lokace},
                  {skpzhb::datum, today},
                  {skpzhb::datusk, today},
                  {skpzhb::mnoz, row.mkarty},
                  {skpzhb::dcena, row.mkarty},
                  {skpzhb::cena, row.mkarty},
                  {skpzhb::mnobje, row.mkarty},
                  {skpzhb::djcena, Decimal(1)},
                  {skpzhb::prno, header[sypohb::prno]},
                  {skpzhb::prkod, header[sypohb::prkod]},
                  {skpzhb::stredisko, header[sypohb::stredisko]},
                  {skpzhb::projekt, header[sypohb::projekt]}});
        const QString key = lines.addLine(line);
        // The cards are held under the S/N of the order they were made for.
        lines.addSerialRow(key, line, dokldata()[sypohb::vcislo], row.mkarty);
    }
}

} // namespace tavelorn
