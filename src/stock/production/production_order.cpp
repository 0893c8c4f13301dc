/*
 * Builds the window of a production order and the rules for opening, editing and saving it. A new
 * order gets its header from the unit's settings, from an item of another document or from another
 * order of the unit, and in the last case that order's items are offered once the window is first
 * active. The pages edit the header, and a change of location, serial number or product is carried
 * into the working copy of the items, whose head row stands for the product. `reklamovat` links
 * the window with the save: `reklampol` sets it, and the check and the step that move items read
 * it when the save runs.
 */
#include "stock/production/production_order.h"

#include "core/access/rights.h"
#include "core/context/shared_tables.h"
#include "core/messages.h"
#include "documents/details/component_window.h"
#include "documents/fields/header/description_controls.h"
#include "documents/fields/header/header_field.h"
#include "documents/filling/item_choice_window.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/document_state.h"
#include "documents/framework/long_texts.h"
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skuchb.h"
#include "handles/state_definition.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/forms/controls/text_box.h"
#include "platform/forms/prompter.h"
#include "platform/formula/registry.h"
#include "stock/production/item_move.h"
#include "stock/production/linked_order.h"
#include "trade/common/stock_locations.h"
#include "ui/combos/code_combos.h"
#include "ui/grids/maingrid.h"
#include "ui/launchers/code_lists.h"
#include "ui/launchers/launchers.h"

namespace tavelorn {

namespace st = state_definition;

namespace {

/// The product's production specification stands in the texts 20 to 37, block "V".
constexpr int specificationStart = 20, specificationCount = 17, lastText = 37;

// Cancelled rows and the head row are out, then the difference decides: `mnoz` 5 with `mnozopr` 5
// leaves 0 and the row is closed, with `mnozopr` 2 it is open. The test is for "not zero", so a
// negative difference counts as open too. The list, `relocate` for the issue location and this
// rule must agree on which rows are meant.
bool isOpenItem(const Record& row) {
    return !row[skpzhb::zruseno] && !row[skpzhb::hlav] && row[skpzhb::mnoz] - row[skpzhb::mnozopr] != 0;
}

/// The product's code. The product comes into one location from components out of another, so it cannot be
/// named before both are; the partner it is made for should be too, but may follow.
class vykodsest : public Fluent<vykodsest, HeaderTextBox> {
public:
    vykodsest() {
        upper();
        length(15);
    }

protected:
    // A missing partner only shows a notice and entry goes on; a missing location shows its notice
    // and refuses entry. Both notices can appear on the same attempt, the partner's first.
    bool mayEnter() override {
        const Record& head = header();
        if (head[sypohb::prkod].isEmpty())
            Chyba("POLOZKY", 68, {.notice = true});
        if (head[sypohb::dolokace].isEmpty() || head[sypohb::zlokace].isEmpty()) {
            Chyba("POLOZKY", 52, {.notice = true});
            return false;
        }
        return true;
    }
    void onEnter() override {
        HeaderTextBox::onEnter();
        // The length follows the code already there but never falls below 15: a code of 20
        // characters gets 20, one of 8 keeps 15. Without this a longer stored code would not fit
        // the limit set in the constructor.
        length(std::max(15, int(value().text().size())));
    }
    std::vector<Value> hookArguments() override {
        return {value(), Value(path() + ".value"), Value(document().windowName), Value("VY")};
    }
    /// No product yet is no product to check.
    Verdict check() override {
        if (value().text().trimmed().isEmpty())
            return true;
        return HeaderTextBox::check();
    }
};

/// The product's quantity: above 0, unless the user may make none (NULMN).
class vykssest : public Fluent<vykssest, HeaderTextBox> {
protected:
    Verdict check() override {
        if (header()[sypohb::kssest] <= 0 && !Ispris("NULMN", placeOf(document().unit()))) {
            Chyba("ULOZENI", 25);
            return false;
        }
        // The quantity of an assembly's hook is the stock it would take; a production's comes from its items.
        return true;
    }
};

/// The save's own checks of a production order, before those of every document: a product, in a quantity,
/// with the serial number its card asks for, and the moving of items confirmed.
CheckResult checkOrder(EditedDocument& doc, const std::function<bool()>& moving) {
    // The tests run from cheap to costly and stop at the first that fails, the result being its
    // number, or 0 when all pass. The questions to the user come last, so nobody confirms a move
    // for an order that these tests refuse anyway.
    const Unit& unit = doc.unit();
    const Record& header = doc.header();
    if (header[sypohb::kodsest].isEmpty())
        return 17;
    if (header[sypohb::kssest].isZero() && !Ispris("NULMN", placeOf(unit)))
        return 27;
    // A serial number already filled in ends the matter. Otherwise the unit's function decides, if
    // it names one: an empty answer means the number is asked for. Without a function it is asked
    // for as soon as `cislodokl` is not 0.
    if (header[sypohb::vcislo].isEmpty()) {
        const QString function = QString(unit.row()[syjedn::vyrnofce]).trimmed();
        const bool asks = function.isEmpty() ? !header[sypohb::cislodokl].isZero()
                                             : registry().call(function, {}).isEmpty();
        if (asks) {
            // The card has the last word: the save stops only if the product is found in the
            // unit's item set and its card has `serno` set. A product without a card passes.
            Cursor cards = unit.firm().open(skcisl::table.inSet(unit.sets().items), "kod");
            if (cards.seek(QString(header[sypohb::kodsest])) && cards[skcisl::serno])
                return 28;
        }
    }
    // `moving` may be an empty function, as for a save that moves nothing, so it is tested before
    // it is called.
    if (moving && moving()) {
        // The items move as they are stored; a change made to one here would be lost without a word.
        if (const std::optional<Record> changed = changedMovedItem(doc)) {
            prompter().notify(
                QString("Položka %1 přechází z příkazu %2 tak, jak je v něm uložena, a její změna by se "
                        "ztratila. Změnu vraťte, nebo ji proveďte až po uložení nového příkazu.")
                    .arg(QString((*changed)[skpzhb::kod]).trimmed(),
                         QString((*changed)[skpzhb::aradek]).left(12)));
            // The message has been shown just above, with the item and the order it comes from; -1
            // sets this case apart from the positive numbers returned elsewhere in this function.
            return -1;
        }
        if (!confirmMove())
            return 99;
    }
    return 0;
}

/// The header of an order made to take items over from another order of the unit: the source's header,
/// with what makes it a document of its own cleared and the unit's own settings.
bool headerFromOrder(EditedDocument& doc, const DocumentNumber& source, bool receipt) {
    const Unit& unit = doc.unit();
    // The first four characters of a document number are its module and unit, so this turns away
    // an order of another unit as well as an empty number. The comma shows the message and still
    // returns false.
    if (source.isEmpty() || source.text().left(4) != unit.module() + unit.number())
        return Chyba("SYMODS", 5), false;
    Cursor headers = openHeaders(unit);
    // Twelve characters make the header's key; whatever follows them in a longer source is cut off
    // before the search.
    if (!headers.seek(DocumentNumber(source.text().left(12))))
        return Chyba("SYMODS", 1), false;
    const Record& own = unit.row();
    // Turns a three-way unit setting into a side: 0 gives false, 1 gives true, and another value
    // takes the side the caller asked for. With setting 2 and `receipt` true the result is true.
    const auto side = [receipt](int setting) { return setting == 0 ? false : setting == 1 ? true : receipt; };
    Record header = headers.record();
    // `header` is a copy, so clearing its number leaves the source order as it was. The source
    // stays on record in `odoklad` and, as text, in `doklno`.
    header.set(sypohb::doklad, DocumentNumber()).set(sypohb::vsymbol, "").set(sypohb::odoklad, source);
    header.set(sypohb::doklno, source.text()).set(sypohb::ucetno, own[syjedn::ucetno]);
    // The amounts belong to the source's own items and payments, and `cislodokl` to its own
    // numbering. Left in the copy, they would count as the new order's.
    for (const Field<Decimal> amount :
         {sypohb::devcastka, sypohb::castka, sypohb::dph, sypohb::mdcastka, sypohb::dalcastka,
          sypohb::nevyrov, sypohb::devnevyrov, sypohb::devuhraz, sypohb::devpouzit, sypohb::uhraz,
          sypohb::pouzit, sypohb::cislodokl})
        header.set(amount, 0);
    // From here on the unit's settings override what was copied. The source's centre survives
    // unless the unit both sets `povstre` and names a centre of its own.
    header.set(sypohb::dphkod, own[syjedn::dphkod]).set(sypohb::kodp, own[syjedn::kodp]);
    header.set(sypohb::ucstr, side(own[syjedn::stavstr])).set(sypohb::skstr, side(own[syjedn::skstr]));
    if (own[syjedn::povstre] && !own[syjedn::stredisko].isEmpty())
        header.set(sypohb::stredisko, own[syjedn::stredisko]);
    header.set(sypohb::spldat, header[sypohb::phdat]).set(sypohb::vystdat, session().gdatum);
    doc.header() = header;
    return true;
}

} // namespace

// Takes the standard save and adds to it by step name: the order's check becomes the second one,
// after the first standard check, and the two steps follow "stav" and "polozky". The standard list
// must therefore hold at least one check, and renaming either of those steps affects the place of
// these.
DocumentSaving vydoklad01::productionSaving(std::function<bool()> moving) {
    DocumentSaving saving = DocumentSaving::standard();
    saving.checks.insert(std::next(saving.checks.begin()),
                         {"vyroba", [moving](EditedDocument& doc) { return checkOrder(doc, moving); }});
    // The moved items leave their order after the new header is written, before the others are written.
    saving.addStepAfter("stav", {"presun", [moving](EditedDocument& doc, SaveOutcome& outcome) {
                                     // The flag is asked for again here and not remembered from
                                     // the check, so both look at its state at their own moment of
                                     // the save.
                                     if (moving && moving())
                                         moveItems(doc, outcome);
                                 }});
    // The specification is edited with the order but stored apart from the items, as text block
    // "V", with the same start, count and storage as when it is loaded; the three places must stay
    // alike.
    saving.addStepAfter("polozky", {"specifikace", [](EditedDocument& doc, SaveOutcome&) {
                                        ulozdesc(doc, "V", specificationStart, specificationCount,
                                                 TextStorage::Split);
                                    }});
    return saving;
}

DocumentSaving vydoklad01::saving() const {
    // The lambda holds `this` and reads the flag when called, so a move agreed to after the saving
    // was put together still counts. The saving must not be used after the window is gone.
    return productionSaving([this] { return reklamovat; });
}

vydoklad01::vydoklad01(const DocumentCall& call) : TradeDocument(call) {
    zobrakci = true;
    // Registers the methods under names for callers that know them only by text. `reklamovat` is
    // given no setter, so it changes through `reklampol`, while `pocetulozeni` is forced into its
    // range: 0 becomes 1 and 5000 becomes 999.
    method("vyrspec", [this] { vyrspec(); });
    method("plndoc", [this] { plndoc(); });
    method("reklampol", [this](const QString& source) { reklampol(DocumentNumber(source)); });
    property({"reklamovat", [this] { return Value(reklamovat); }, nullptr});
    property({"pocetulozeni", [this] { return Value(pocetulozeni); },
              [this](const Value& value) { pocetulozeni = std::clamp(value.as<int>(), 1, 999); }});
}

bool vydoklad01::mayHere(const QString& right) const {
    return Ispris(right, placeOf(unit()));
}

bool vydoklad01::listsItem(const Record& row) const {
    return isOpenItem(row);
}

// The states

std::optional<Record> vydoklad01::currentState() const {
    // The member hides the free function of the same name, so the namespace must be written out.
    // The cast is there because `document()` is not available on a const window.
    return tavelorn::currentState(const_cast<vydoklad01*>(this)->document());
}

std::optional<Record> vydoklad01::firstState() const {
    if (!hasStates(unit()))
        return std::nullopt;
    // The order by `PORADI` is what makes the first hit the lowest place: with places 0, 0, 10 and
    // 20 the state at 10 is returned. States at place 0 stand outside the sequence.
    Cursor states = unit().firm().open(stateTableName(unit()), "PORADI");
    for (const Record& state : states.all()) {
        if (state[st::poradi] != 0)
            return state;
    }
    return std::nullopt;
}

// Uses the description from the state table and falls back on the bare code in `stav` when no
// state row is found, so a code without a row can still be read.
QString vydoklad01::stateName() const {
    if (!hasDocument())
        return {};
    if (const std::optional<Record> state = currentState())
        return QString((*state)[st::popis]).trimmed();
    return QString(const_cast<vydoklad01*>(this)->record()[sypohb::stav]).trimmed();
}

void vydoklad01::enterFirstState() {
    // `konecst` is the opposite of the state's `prubezne`, and both fields are written together so
    // that they cannot disagree. In a unit without states the header keeps what it has.
    if (const std::optional<Record> state = firstState())
        record().set(sypohb::stav, (*state)[st::stav]).set(sypohb::konecst, !(*state)[st::prubezne]);
}

// Opening

void vydoklad01::nactinova() {
    EditedDocument& doc = document();
    // Gives the list 37 places, 20 before the specification and 17 for it, before the block is
    // loaded further down.
    doc.desc.resize(lastText);
    const DocumentNumber source = doc.impdoklad;
    // An order made for an item of a received order gets the item's whole key; another production order of
    // this unit, whose items move over, only its number.
    const QString itemKey = call.sourceKey;
    tavelorn::nactinova(
        doc, {.receipt = call.receipt,
              .takeOver = [itemKey](EditedDocument& made, const DocumentNumber& from, bool receipt) {
                  // The length tells the two sources apart: a key of 20 characters or more names
                  // an item, a shorter one leaves only the document number to go by. `plndoc` uses
                  // the same limit, so header and item are filled from the same kind of source.
                  return itemKey.size() >= 20 ? headerFromOrderItem(made, itemKey, receipt)
                                              : headerFromOrder(made, from, receipt);
              }});
    novydoc(doc);
    const bool fromOrder = !source.isEmpty() && source.text().left(4) == unit().module() + unit().number();
    // Offered once the window stands, for the choice is a window of its own over this one.
    offerFrom_ = fromOrder ? source : DocumentNumber();
    // The text, the state and the settings below come after the header has been made, since that
    // step may replace the whole header record and would wipe them.
    nactidesc(doc, "V", specificationStart, specificationCount, TextStorage::Split);
    enterFirstState();
    Record& header = record();
    const Record& own = unit().row();
    // Written over whatever the source's header brought, so even an order made from another starts
    // in the unit's own two locations, with a quantity of 1 and one copy to save.
    header.set(sypohb::dolokace, own[syjedn::loknoin]).set(sypohb::zlokace, own[syjedn::loknoout]);
    header.set(sypohb::kssest, 1);
    pocetulozeni = 1;
    // Only an order made from nothing gets its deadline from the unit: entered on 1 March with
    // `dobavyr` 14, it is due on 15 March. One with a source keeps the date its header was given.
    if (source.isEmpty())
        header.set(sypohb::spldat, header[sypohb::vystdat] + int(own[syjedn::dobavyr]));
}

// Reads the stored rows and not the working copy, so it suits an order that is only being viewed.
// With a costing row of `cena` 121 and `cenadph` 21 an item adds 100; without one the same
// subtraction is made on the item's own prices.
void vydoklad01::sumStoredCost() {
    EditedDocument& doc = document();
    Cursor stored = doc.storedItems();
    Cursor costing = unit().open(skuchb::table, "cislopz");
    Decimal cost;
    for (const Record& row : stored.startingWith(doc.number())) {
        // The head row is the product itself, so adding it to its components would count the cost
        // twice.
        if (row[skpzhb::hlav] || row[skpzhb::zruseno])
            continue;
        const QString key = row[skpzhb::cislopz];
        cost += costing.seek(key) ? costing[skuchb::cena] - costing[skuchb::cenadph]
                                  : row[skpzhb::cena] - row[skpzhb::cenadph];
    }
    // The cost is net already: nothing of it is VAT.
    doc.totals.doklcena = cost;
    // Set to 0 because the running cost on the last page is `doklcena` less `dokldph`; an older
    // amount left here would be taken off the net sum a second time.
    doc.totals.dokldph = 0;
}

void vydoklad01::nactidata() {
    EditedDocument& doc = document();
    doc.desc.resize(lastText);
    TradeDocument::nactidata();
    // An order being edited may differ from its stored rows, so the stored cost is summed for
    // viewing only.
    if (!doc.editace)
        sumStoredCost();
    nactidesc(doc, "V", specificationStart, specificationCount, TextStorage::Split);
    // Must follow the load, for it reads `odoklad` from the header just brought in.
    showLinked();
}

// The window

QString vydoklad01::akceCaption() const {
    // The caption asks for the same right as `akce`, so the button names what pressing it will do;
    // change the two together.
    return mayHere("VYAKCE") ? "\\<Akce" : "Změna \\<Stavu";
}

void vydoklad01::akce() {
    if (mayHere("VYAKCE")) {
        showActions("VYDAKCE");
        return;
    }
    const DocumentNumber number = document().number();
    // The window's name contains the order's number, so a second press for the same order finds it
    // and opens no other, while different orders can each have theirs.
    if (!Window::named("stav" + number.text()))
        showNamedWindow("stav" + number.text(), "zmenstav",
                        {number.module(), number.unit(), 0, number, publicName()});
}

Layout vydoklad01::actions() {
    return takeOverButton([this] { takeOver(); });
}

void vydoklad01::takeOver() {
    if (record()[sypohb::prkod].isEmpty()) {
        Chyba("DOKLAD", 4);
        return;
    }
    insdokl("PZHB", false);
    // Totals first, then the list and the window, so that what is redrawn already includes the
    // rows taken over.
    document().sumTotals();
    showItems();
    refresh();
    if (Control* grid = find("polozky"))
        grid->setFocus();
}

Layout vydoklad01::statePanel() {
    return Form{{"Aktuální stav", computed("nazevstavu", [this] { return Value(stateName()); }).width(30),
                 computed("prubehst", [this] {
                     if (!hasDocument())
                         return Value(QString());
                     return Value(QString(record()[sypohb::konecst] ? "Stav ukončen" : "Stav probíhá"));
                 }).width(14)}};
}

Grid& vydoklad01::itemList() {
    maingrid& items = make<maingrid>().named("polozky").showing({"XX", "PZHB", "06"}).hlklic("");
    items.related(unit().open(skcisl::table, "kod"), "kod");
    items.over(shownItems());
    return items;
}

void vydoklad01::activated(bool firstTime) {
    // The date an order was entered is the day it was; only a stored one may be redated, under EDITVYSTDA.
    if (Control* entered = firstTime ? find("vystdat") : nullptr)
        entered->setEnabled([this] { return editace() && !document().isNew() && mayHere("EDITVYSTDA"); });
    TradeDocument::activated(firstTime);
    if (!offerFrom_.isEmpty()) {
        const DocumentNumber source = offerFrom_;
        // Emptied before the offer is made: the choice is a window over this one, and an
        // activation during or after it would otherwise offer the same order again.
        offerFrom_ = {};
        reklampol(source);
        showItems();
        refresh();
    }
}

Layout vydoklad01::headerPages() {
    return Column{
        Form{
            {"Komentář", headerField("popis").stretch(1)},
            {"\\<Vyrobit do", headerField("spldat", "dokspldat")},
        },
        Pages{Page{"Zak\\<ázka", orderPage()}, Page{"Výro\\<bek", productPage()},
              Page{"Ostatn\\<í", otherPage()}}
            .named("strany"),
        statePanel(),
    };
}

Layout vydoklad01::orderPage() {
    const auto linked = [this] { return editace() && mayHere("ZMENODOKL") && !document().isNew(); };
    const auto changed = [this] {
        refresh();
        return true;
    };
    const DocumentPicker::Controls picked =
        linkPicker_.controls({.modules = [] { return linkableModules(); },
                              .offer =
                                  [this] {
                                      // The partner is passed as code and `prno`, each padded to
                                      // its field's width, so that the two parts keep fixed
                                      // positions. Without a partner the text is empty.
                                      const Record& header = record();
                                      const QString partner =
                                          header[sypohb::prkod].isEmpty()
                                              ? QString()
                                              : header.padded(sypohb::prkod) + header.padded(sypohb::prno);
                                      return linkableDocuments(linkModule_, linkUnit_, partner);
                                  }},
                             {.moduleEmptied =
                                  [this, changed] {
                                      // A unit belongs to its module, so it cannot stay chosen
                                      // once the module is emptied.
                                      linkUnit_.clear();
                                      return changed();
                                  },
                              .moduleChosen = changed,
                              .unitChosen = changed,
                              .numberEmptied =
                                  [this, changed] {
                                      unlinkDocument(document());
                                      return changed();
                                  },
                              .documentChosen =
                                  [this, changed](const Record& header) {
                                      linkDocument(document(), header);
                                      return changed();
                                  }},
                             [this] { return editace(); });
    // The three controls appear only while a stored order is being edited by a user with
    // ZMENODOKL; `odoklad` above them stays readable for everyone.
    for (ComboBox* box : {&picked.module, &picked.unit, &picked.number})
        box->setVisible(linked);
    picked.number.mask("9999999999");
    return Row{
        partnerBlock({.partner = "\\<Příjemce"}).stretch(3),
        Column{
            Group{"Plátce",
                  Form{
                      {"Název", headerField("prnazev")},
                      {"Ulice", headerField("prulice")},
                      {"Město", headerField("prmesto"), "PSČ", headerField("prpsc")},
                  }},
            Form{{"ID dokladu", field("odoklad").readOnly()}},
            Form{{"Modul", picked.module, "Jednotka", picked.unit, "Doklad", picked.number}},
        }
            .stretch(2),
    };
}

/// The linked document's module, unit and visible number, as the controls that change it show them.
void vydoklad01::showLinked() {
    const DocumentNumber linked = record()[sypohb::odoklad];
    // A first guess from the key itself: the digits after the four characters of module and unit,
    // so a key ending in 00000123 gives 123. If the linked header is found, its `cislodokl`
    // replaces this; if not, the guess is shown. An order without a link shows 0.
    Decimal visible = linked.text().mid(4).toLongLong();
    Cursor headers = headersOfUnit(linked.module(), linked.unit());
    headers.orderBy("doklad");
    if (!linked.isEmpty() && headers.seek(linked))
        visible = headers[sypohb::cislodokl];
    linkPicker_.show(linked, linked.isEmpty() ? Decimal() : visible);
    linkPicker_.forget();
}

Control& vydoklad01::locationCombo(const QString& name) {
    // Locations with something in `uzzamek` are not offered.
    return field<maincombo>(name)
        .from(unit(), skjelo::table, "lokace", {skjelo::lokace, skjelo::loknazev})
        .only([](const Record& row) { return row[skjelo::uzzamek].isEmpty(); })
        .enabled([this] { return editace(); });
}

void vydoklad01::relocate(const QString& location, const std::function<bool(const Record&)>& moves) {
    EditedDocument& doc = document();
    // An empty choice does nothing, so clearing the combo does not strip the rows of their
    // location.
    if (!doc.hasCopies() || location.trimmed().isEmpty())
        return;
    Cursor rows = doc.items().clone();
    // The list's test hides the head row, which the receipt location is meant for, so it is
    // lifted. That is done on a clone, apart from the cursor the list uses. `zmena` marks each row
    // touched.
    rows.setTest(nullptr);
    for (bool more = rows.top(); more; more = rows.next()) {
        if (moves(rows.record()))
            rows.update({{skpzhb::lokace, location}, {skpzhb::zmena, true}});
    }
}

Control& vydoklad01::productCode() {
    Control& code = field<vykodsest>("kodsest").enabled([this] { return editace(); });
    code.handlers.valid = [this] {
        document().sumTotals();
        showItems();
        return Verdict(true);
    };
    return code;
}

void vydoklad01::productPicker() {
    Control* code = find("kodsest");
    if (!code || !code->canEnter())
        return;
    // An order with no linked document opens the card list, starting at the present code and
    // looking at the receipt location. A linked one has its present code validated instead, and no
    // list is opened.
    code->setFocus();
    const Record& header = record();
    if (header[sypohb::odoklad].isEmpty()) {
        GENCISLCLAS("sycisl", {.code = "SKCISL",
                               .caption = "Číselník zásob",
                               .unit = unit().sets().items,
                               .tag = "KOD",
                               .editor = "SKCZED",
                               .filter = "ROZKLAD",
                               .target = code->path() + ".value",
                               .start = header[sypohb::kodsest],
                               .date = header[sypohb::vystdat],
                               .location = header[sypohb::dolokace]});
        return;
    }
    code->validate();
}

Layout vydoklad01::productPage() {
    Control& receipt = locationCombo("dolokace");
    // The receipt location concerns the product alone, so only the head row follows it, and only
    // while nothing of it is delivered: with `dodano` 2 it keeps the location where those pieces
    // went.
    receipt.handlers.left = [this] {
        relocate(record()[sypohb::dolokace], [](const Record& row) {
            return row[skpzhb::hlav] && row[skpzhb::skstr] && row[skpzhb::dodano].isZero();
        });
    };
    Control& issue = locationCombo("zlokace");
    issue.handlers.left = [this] {
        // Without ZMENVYDLOK the header takes the new issue location but the existing rows keep
        // theirs. With it, open rows of type SK move, again only those with nothing delivered.
        if (!mayHere("ZMENVYDLOK"))
            return;
        relocate(record()[sypohb::zlokace], [](const Record& row) {
            return isOpenItem(row) && row[skpzhb::typ] == u"SK" && row[skpzhb::dodano].isZero();
        });
    };
    Control& serial = headerControl("vcislo");
    serial.setEnabled([this] { return editace() && bool(unit().row()[syjedn::editvyrno]); });
    serial.handlers.valid = [this] {
        // The number stands in the header, so the head row shows no change of its own; marking it
        // with `zmena` is what tells that it is affected. A head row with nothing left between
        // `mnoz` and `mnozopr` is passed over.
        EditedDocument& doc = document();
        if (doc.hasCopies()) {
            Cursor rows = doc.items().clone();
            rows.setTest(nullptr);
            for (bool more = rows.top(); more; more = rows.next()) {
                const Record& row = rows.record();
                if (row[skpzhb::hlav] && row[skpzhb::skstr] && row[skpzhb::mnoz] - row[skpzhb::mnozopr] != 0)
                    rows.update({{skpzhb::zmena, true}});
            }
        }
        return Verdict(true);
    };
    // The production order always shows the card's specification; the right VPOLYSPEC chooses the print
    // product's one on the received order only.
    const QString specificationClass = "desckorva";
    Control& specification =
        button("vyrspecifikace", "Výrobní s\\<pecifikace", [this, specificationClass] {
            showDescriptionWindow(*this, specificationClass, {QString("Doplňkový popis"), 1, QString()});
        }).visible([specificationClass] {
            return Ispris("VSPEC", {.module = "OP"}) && registry().hasClass(specificationClass);
        });
    Spinner& spinner = field<Spinner>("pocetulozeni", pocetulozeni);
    Control& copies = spinner.range(1, 999).enabled([this] { return editace(); }).visible([this] {
        return hasDocument() && document().isNew();
    });
    // An order made for an order item makes no more than the item still asks for.
    copies.handlers.entered = [this, &spinner] { spinner.range(1, mostCopies(document())); };
    Control& quantity = field<vykssest>("kssest").decimals(3).enabled([this] { return editace(); });
    // How many copies are allowed depends on the quantity of each, so the limit is applied again
    // after every accepted quantity, and the refresh shows the outcome.
    quantity.handlers.valid = [this] {
        limitCopies(document(), pocetulozeni);
        refresh();
        return Verdict(true);
    };
    return Row{
        Form{
            {"Kó\\<d", productCode(),
             button("vyrcisel", "...", [this] { productPicker(); }).visible([this] { return editace(); })},
            {"P\\<opis", headerField("popsest")},
            {"\\<Množství", quantity},
            {"S/N", serial},
            {"Reference", headerField("vypno")},
        }
            .stretch(3),
        Form{
            {"Lokace pro příjem výrobku", receipt},
            {"Lokace pro výdej komponent", issue},
            {"Počet uložení dokladu", copies},
            {"", Row{button("rozklad", "Rozklad výrob\\<ku", [this] { vyrspec(); }), specification}},
        }
            .stretch(2),
    };
}

Layout vydoklad01::otherPage() {
    const auto prices = [this] { return mayHere("PRUBCENA"); };
    return Form{
        {"P\\<rojekt", headerField("projekt", "dokprojekt")},
        {"S\\<tředisko", headerField("stredisko", "dokstredisko")},
        {"Průběžná cena", computed("prubcena",
                                   [this] {
                                       // In a viewed order this is the sum from `sumStoredCost`,
                                       // in an edited one what the last summing of totals left.
                                       return Value(hasDocument() ? document().totals.doklcena -
                                                                        document().totals.dokldph
                                                                  : Decimal());
                                   })
                              .decimals(2)
                              .visible(prices)},
        {"Předběžná cena výrobku", headerField("fdevcastka").visible(prices)},
        {"O\\<bjednával", headerField("kosoba", "dokkosoba")},
        {"Kontakt", headerField("kontakt")},
        {"Prodejce", headerField("zodpoved")},
        {"", field<detdescbutt>("popzar").wincapt("Doplňkový popis").caption("Doplňkový popis")},
    };
}

// The decomposition

void vydoklad01::vyrspec() {
    // Needs the key of the head row and looks for it in the working copy while editing, otherwise
    // among the stored rows. A new order that has no copy yet, or one whose head row is not there,
    // ends quietly without a window.
    EditedDocument& doc = document();
    if (editace() && record()[sypohb::kodsest].isEmpty()) {
        Chyba("POLOZKY", 67);
        return;
    }
    std::optional<QString> head;
    if (editace() && doc.hasCopies()) {
        Cursor rows = doc.items().clone();
        rows.setTest(nullptr);
        if (rows.locate([](const Record& row) { return row[skpzhb::hlav] && row[skpzhb::skstr]; })) {
            head = rows.record().padded(skpzhb::cislopz);
            // Marked as changed on opening, before it is known whether the user will alter a
            // component.
            rows.update({{skpzhb::zmena, true}});
        }
    } else if (!doc.isNew()) {
        Cursor stored = doc.storedItems();
        for (const Record& row : stored.startingWith(doc.number())) {
            if (row[skpzhb::hlav] && row[skpzhb::skstr] && !row[skpzhb::zruseno]) {
                head = row.padded(skpzhb::cislopz);
                break;
            }
        }
    }
    if (!head)
        return;
    // The detail goes by one fixed name, so the window left from an earlier call is closed before
    // the new one is made for the head row just found.
    if (const auto open = detail("kompobj"))
        open->close();
    if (const auto window = createDetail<polrozkl>("kompobj", *head, !editace()))
        window->show();
}

void vydoklad01::plndoc() {
    // The same limit of 20 characters as in `nactinova`: a shorter key names no item, so there is
    // nothing to fill from.
    if (call.sourceKey.size() < 20 || !hasDocument())
        return;
    tavelorn::plndoc(document(), call.sourceKey);
    document().sumTotals();
    showItems();
    refresh();
}

// Moving items over from another order

void vydoklad01::reklampol(const DocumentNumber& source) {
    // The flag goes up only when the offer reports success, and these methods do not take it down
    // again. From then on each save of this window checks the moved items, asks for confirmation
    // and runs the move.
    if (offerMovedItems(document(), source, &seloprdl::choose))
        reklamovat = true;
}

} // namespace tavelorn
