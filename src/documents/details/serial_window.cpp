// The serial number window: the item and the rows that it starts from, and its layout.

#include "documents/details/serial_window.h"

#include "core/access/rights.h"
#include "core/hooks.h"
#include "core/messages.h"
#include "documents/checks/serial_numbers.h"
#include "documents/details/item_window_hold.h"
#include "documents/details/serial_rows.h"
#include "documents/fields/edited_item.h"
#include "documents/fields/items/detail_controls.h"
#include "documents/framework/edited_document.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/skrohb.h"
#include "handles/skschb.h"
#include "handles/skstlo.h"
#include "handles/skuchb.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/keys.h"
#include "platform/formula/registry.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {

using namespace serial_rows;

namespace {

/// A field of the plain window: its hook of XXSCHB checks it, except a number left empty where one number
/// may stand for several pieces; a number that is taken adds its row, as the add button's hot key does.
class PlainSerialField : public polscislo {
protected:
    Verdict check() override {
        auto& numbers = static_cast<polsc&>(window());
        // The test reads the row and not the box, so an empty number lets the quantity box, which
        // shares this class, pass too.
        if (!numbers.jednosc() && numbers.record()[skschb::scislo].isEmpty())
            return true;
        const Verdict verdict = polscislo::check();
        // The quantity box stops here: a checked quantity alone adds no row.
        if (verdict && name() == u"scislo")
            numbers.addSoon();
        return verdict;
    }
};

} // namespace

polsc::polsc(QString lineKey, bool readOnly, bool fromCopy, bool neukladatdoklad)
    : polsc(std::move(lineKey), readOnly, fromCopy, neukladatdoklad, Style::Offering) {}

polsc::polsc(QString lineKey, bool readOnly, bool fromCopy, bool neukladatdoklad, Style style)
    : detform("Sériová čísla"), lineKey_(withoutTrailingBlanks(std::move(lineKey))), style_(style),
      readOnly_(readOnly), fromCopy_(fromCopy), neukladatdoklad_(neukladatdoklad) {
    property("puvodni", puvodni_);
}

polsc1::polsc1(const QString& name, QString lineKey, const QString& typ, const QString& items,
               const QString& serials)
    : polsc(std::move(lineKey), false, true, true, Style::Batches) {
    itemsAlias = items;
    serialsAlias = serials;
    typcisla = typ;
    setPublicName(name);
    setModal(true);
}

// Works in a fixed order: the unit and the serial copy, the line, the card with its rules, the
// rows, the counts, then the offer. Each step reads what earlier ones set: the counts need
// receipt_, nutnesc_ and rows_, the offer needs the line and the tracking.
bool polsc::init() {
    if (batches()) {
        unit_ = Unit::current();
        serials_ = &workAreas::get(serialsAlias);
        readCopiedItem();
    } else {
        document_ = documentOf(mainOfSet());
        if (!document_)
            throw Error("Sériová čísla patří k dokladu, který má pracovní kopii sériových čísel.");
        // Has to come before the test for a working copy: a document shown for reading passes
        // without one, and the opening then makes no use of serials_.
        readOnly_ = readOnly_ || document_->jencist || !document_->editace;
        // A document that is only looked at has no working copy; its numbers are read as they are stored.
        if (!readOnly_ && !document_->serialNumbers())
            throw Error("Sériová čísla patří k dokladu, který má pracovní kopii sériových čísel.");
        unit_ = document_->unit();
        serials_ = document_->serialNumbers();
    }
    const Unit& unit = *unit_;
    layersKeepNumbers_ = unit.firm().comment().contains("SCROHB");
    setIcon(unit.moduleRow().value("ikona").text().trimmed());
    // When no item has the key, the product of a production or an assembly is the last choice; a
    // header without one ends the opening with an error.
    if (!batches() && !readItem())
        readAssemblyHeader();

    Cursor card = unit.open(skcisl::table, "kod");
    // A code without a card goes on with a blank card record, so the rules below are worked out
    // from a new record's values.
    const Record cardRow = card.seek(line_.kod) ? card.record() : card.newRecord();
    if (popis_.isEmpty())
        popis_ = textOf(cardRow, "popis");
    // The module that the line belongs to, named by its key, decides.
    const QString module = lineKey_.left(2);
    nutnesc_ = NEEDSC(unit, receipt_, line_.lokace, module, cardRow);
    nutnystav_ = NEEDZBYVA(unit, receipt_, line_.lokace, module, cardRow);
    nulujstlok_ = serialTracking(unit, line_.lokace, cardRow);
    jednosc_ = !cardRow[skcisl::nunisc];
    // The plain window takes the card's switch as it stands.
    povolsc_ = plain() ? cardRow[skcisl::vyrno] : !cardRow[skcisl::vyrno];

    const Field<QString> key = serialLineKey(line_.typcisla);
    const QString lineKey = lineKey_;
    if (readOnly_ && layersKeepNumbers_) {
        rows_ = unit.open(skrohb::table);
        // `key` is a field of the serial table, so a layer is read by the field's name. The lambda
        // copies both keys, as the test stays on rows_ after init has returned.
        rows_->setTest([key, lineKey](const Record& row) { return row.value(key.name()).text() == lineKey; });
    } else {
        // A window for reading shows the stored rows of the line; otherwise the copy is cloned, so
        // moving through the list does not move the document's own cursor. Cancelled rows are
        // hidden in both cases, and the counts below therefore leave them out.
        rows_ = readOnly_ ? unit.open(skschb::table, "CISLOPZ") : serials_->clone();
        rows_->setTest(
            [key, lineKey](const Record& row) { return !row[skschb::zruseno] && row[key] == lineKey; });
    }
    rows_->top();
    listColumns();
    if (plain())
        countPlainRows();
    else if (batches())
        countBatchRows();
    else
        countRows();
    // Taken before the user can change a row, so it tells whether the line was already out of
    // balance when the window opened.
    missedAtOpening_ = sczbyva_ != 0;
    // Only an issue that must have numbers and tests them against the stock gets an offer.
    // Otherwise offer_ keeps its defaults, where picksOnly is false, and the number box is not
    // closed to typing.
    if (nutnesc_ && nutnystav_ && !receipt_ && !readOnly_ && batches())
        offerBatches();
    else if (nutnesc_ && nutnystav_ && !receipt_ && !readOnly_ && !plain())
        buildOffer();
    listOnly_ = offer_.picksOnly;
    if (!plain())
        control<ComboBox>("scislo").editable(!listOnly_);

    record() = unit.open(skschb::table).newRecord();
    setReadOnly(readOnly_);
    if (!readOnly_)
        setMode(1);
    return true;
}

/// Esc leaves as the close box does: neither the box being typed in nor the closing checks hold the user,
/// and an incomplete line keeps what was entered for the document's save to ask about again.
bool polsc::onKey(QKeyCombination key) {
    if (keyName(key) != u"ESC")
        return false;
    requestClose();
    return true;
}

// Looks for the line in three places: the current row of the item copy when the caller asked for
// it, otherwise the item being edited, and last a search of the items by key. The first two are
// used only if they are this very line. False sends init on to the assembly header.
bool polsc::readItem() {
    const QString keyName = document_->itemKey().name();
    const auto isLine = [&](const Record& item) {
        return withoutTrailingBlanks(item.value(keyName).text()) == lineKey_;
    };
    // A document that is only looked at has no working copies, and its items are read as stored.
    const bool copies = document_->hasCopies();
    Cursor items = copies ? document_->items().clone() : document_->storedItems();
    const EditedItem* edited = editedItemOf(mainOfSet());
    if (fromCopy_ && copies && !document_->items().atEnd() && isLine(document_->items().record()))
        item_ = document_->items().record();
    else if (!fromCopy_ && edited && isLine(edited->item))
        item_ = edited->item;
    else if (items.locate(isLine))
        item_ = items.record();
    else
        return false;

    takeLine(document_->typpol());
    return true;
}

void polsc::takeLine(const QString& kind) {
    // The quantity loses its sign: an item stored as -5 is a line of 5, and receipt_ carries the
    // direction. Fields that an item table lacks come out as 0 or empty, which lets the different
    // kinds of item share this code.
    line_ = {.typcisla = kind,
             .key = lineKey_,
             .request = textOf(item_, "cislopz"),
             .lokace = textOf(item_, "lokace"),
             .kod = textOf(item_, "kod"),
             .mnoz = decimalOf(item_, "mnoz").abs(),
             .dodano = decimalOf(item_, "dodano"),
             .mnpovo = decimalOf(item_, "mnpovo")};
    popis_ = textOf(item_, "popis");
    receipt_ = item_.has("skstr") && item_.value("skstr").as<bool>();
}

/// The item of `polsc1` is the current row of its caller's item copy.
void polsc::readCopiedItem() {
    item_ = workAreas::get(itemsAlias).record();
    takeLine(typcisla);
}

// The product stands as its own request, and the set count fills both quantities. With hasItem
// false, the counts of the offering and plain windows measure all its rows against the full count
// and ignore permits.
void polsc::readAssemblyHeader() {
    const Record& header = document_->header();
    if (!header.has("kodsest"))
        throw Error(QString("Doklad nemá položku %1.").arg(lineKey_));
    // The numbers of the assembled set go the other way than the header's own movement.
    line_ = {.typcisla = "PZHB",
             .key = lineKey_,
             .request = lineKey_,
             .lokace = textOf(header, "zlokace"),
             .kod = textOf(header, "kodsest"),
             .mnoz = decimalOf(header, "kssest"),
             .dodano = 0,
             .mnpovo = decimalOf(header, "kssest"),
             .hasItem = false};
    popis_ = textOf(header, "popsest");
    // A header without `skstr` is taken for an issue, so the set is received.
    receipt_ = !(header.has("skstr") && header.value("skstr").as<bool>());
}

// True only if the main window has a logical member of this name and it is set; a missing one or
// another type counts as no.
bool polsc::mustCoverAll() const {
    const std::optional<Value> set = const_cast<polsc*>(this)->mainOfSet().member("nutnozadatsc");
    return set && set->is(ValueType::Logical) && set->as<bool>();
}

// Sums with signs, then turns the result to the line's direction. An issue of 5 with rows of 2 and
// 1 gives entered -3, zadanosc_ 3 and sczbyva_ 2. A row of the opposite direction lowers the
// covered quantity.
void polsc::countRows() {
    Decimal entered, permittedSum;
    for (const Record& row : rows_->clone().all()) {
        entered += signedQuantity(row);
        if (isPermitted(row) && isUndelivered(row))
            permittedSum += signedQuantity(row);
    }
    const Decimal d = receipt_ ? 1 : -1;
    // A request item is measured by its permitted quantity and by permitted rows not delivered
    // yet: with 4 permitted and one such row of 1, 3 are left. A set nutnozadatsc, or a line
    // without an item, brings back the full quantity and all rows.
    const bool byPermits = isRequest() && line_.hasItem && !mustCoverAll();
    zadanosc_ = d * (byPermits ? permittedSum : entered);
    if (!nutnesc_)
        sczbyva_ = 0;
    else if (byPermits)
        sczbyva_ = line_.mnpovo.abs() - zadanosc_;
    else
        sczbyva_ = line_.mnoz - zadanosc_;
}

// Unlike countRows it adds quantities without signs, counts delivered permitted rows too, and puts
// all rows into zadanosc_ even when permits decide the rest. With 6 permitted, a permitted row of
// 2 and another of 3, zadanosc_ is 5 and sczbyva_ is 4.
void polsc::countPlainRows() {
    Decimal entered, permittedSum;
    for (const Record& row : rows_->clone().all()) {
        entered += row[skschb::mnoz];
        if (isPermitted(row))
            permittedSum += row[skschb::mnoz];
    }
    zadanosc_ = entered;
    if (!nutnesc_)
        sczbyva_ = 0;
    else if (isRequest() && line_.hasItem && !mustCoverAll())
        sczbyva_ = line_.mnpovo - permittedSum;
    else
        sczbyva_ = line_.mnoz - entered;
}

// Permits matter here only where numbers are not required, and then nothing is missing. Otherwise
// all rows stand against the full quantity: an issue of 8 with one row of 3 leaves 5.
void polsc::countBatchRows() {
    Decimal entered, permittedSum;
    for (const Record& row : rows_->clone().all()) {
        entered += signedQuantity(row);
        if (isPermitted(row) && isUndelivered(row))
            permittedSum += signedQuantity(row);
    }
    const Decimal d = receipt_ ? 1 : -1;
    zadanosc_ = d * (isRequest() && !nutnesc_ ? permittedSum : entered);
    sczbyva_ = nutnesc_ ? line_.mnoz - zadanosc_ : 0_d;
}

/// The batches that the item's location holds, oldest layer first, less what the item has of them already.
void polsc::offerBatches() {
    const Unit& unit = *unit_;
    offer_ = {};
    Decimal offered;
    // Adds a number to the offer unless the item has used it up. `left` is what the stock holds of
    // it: 5 with 2 already entered is offered as 3, and 5 with 5 is dropped. For single pieces a
    // number already entered is dropped whatever is left.
    const auto offerNumber = [&](const QString& scislo, Decimal left, Decimal price) {
        const Cursor& own = *rows_;
        Cursor taken = own.clone();
        const bool found = taken.locate([&](const Record& row) {
            return row[skschb::lokace] == line_.lokace && row[skschb::kod] == line_.kod &&
                   row[skschb::scislo] == scislo;
        });
        const Decimal free = found ? left - taken[skschb::mnoz] : left;
        if (!found || (!jednosc_ && free > 0))
            offer_.entries.push_back({scislo, scislo, free, price});
    };
    Cursor layers = unit.open(skrohb::table, layersKeepNumbers_ ? QString() : "fifo");
    if (!layersKeepNumbers_) {
        Cursor numbers = unit.open(skschb::table, "cislozb");
        for (const Record& layer : layers.startingWith(line_.lokace, line_.kod, Prefix{"TA"})) {
            // The posted price is spread over the layer's quantity, or else the remaining value
            // over the remaining quantity: 100 posted for 3 pieces is offered at 33.33.
            const Decimal price = layer[skrohb::uccena] != 0 ? layer[skrohb::uccena] / layer[skrohb::mnoz]
                                                             : layer[skrohb::zbcena] / layer[skrohb::zbyva];
            for (const Record& number : numbers.startingWith(layer[skrohb::cislozb])) {
                if (number[skschb::cislozb] != layer[skrohb::cislozb] || number[skschb::zbyva] <= 0)
                    continue;
                // Counted in full, before offerNumber takes off the item's own rows; otherwise
                // numbers already entered would turn up in volnych as pieces without a number.
                offered += number[skschb::zbyva];
                offerNumber(number[skschb::scislo], number[skschb::zbyva], price.rounded(2));
            }
        }
    } else {
        // The layers carry the numbers: one entry a number, in the order in which it first appears.
        std::vector<std::pair<QString, std::pair<Decimal, Decimal>>> merged;
        for (const Record& layer : layers.all()) {
            if (layer[skrohb::lokace] != line_.lokace || layer[skrohb::kod] != line_.kod ||
                !layer[skrohb::skstr] || layer[skrohb::zbyva] == 0)
                continue;
            // The search in a plain vector keeps the order of first appearance. Two layers with 2
            // and 3 pieces of one number become one entry of 5, at the price of the first.
            const auto same =
                std::ranges::find_if(merged, [&](const auto& m) { return m.first == layer[skrohb::scislo]; });
            if (same != merged.end()) {
                same->second.first += layer[skrohb::zbyva];
                continue;
            }
            // The test for a zero quantity comes first, as both prices divide by it.
            const Decimal price = layer[skrohb::mnoz] == 0     ? 0_d
                                  : layer[skrohb::uccena] != 0 ? layer[skrohb::uccena] / layer[skrohb::mnoz]
                                                               : layer[skrohb::skcena] / layer[skrohb::mnoz];
            merged.push_back({layer[skrohb::scislo], {layer[skrohb::zbyva], price.rounded(3)}});
        }
        for (const auto& [scislo, quantityAndPrice] : merged) {
            // Layers without a number stay out of `offered` too, so their pieces can show up in
            // volnych as stock that no number covers.
            if (scislo.isEmpty())
                continue;
            offered += quantityAndPrice.first;
            offerNumber(scislo, quantityAndPrice.first, quantityAndPrice.second);
        }
    }
    offer_.total = offered;
    Cursor state = unit.open(skstlo::table, "kod");
    // No stock record counts as a stock of 0, which leaves nothing free and closes the list to
    // typing. With 10 in stock and 7 under numbers, volnych is 3 and typing stays open.
    const Decimal stock = state.seek(line_.lokace, line_.kod) ? state[skstlo::stav] : 0_d;
    offer_.volnych = stock > offered ? stock - offered : 0_d;
    offer_.picksOnly = offer_.volnych == 0;
}

// The filter repeats that of rows_, because offerSerialNumbers takes off the rows it is given: a
// cancelled row let through would hold back pieces that are free again.
void polsc::buildOffer() {
    Cursor own = serials_->clone();
    const Field<QString> key = serialLineKey(line_.typcisla);
    own.setTest([key, lineKey = lineKey_](const Record& row) {
        return !row[skschb::zruseno] && row[key] == lineKey;
    });
    offer_ = offerSerialNumbers(*unit_, line_.lokace, line_.kod, nulujstlok_, jednosc_, own);
}

void polsc::listColumns() {
    // A delivery row is never permitted; the layers know no permits.
    std::vector<GridColumn> columns{column("Sériové číslo", skschb::scislo).stretched(),
                                    column("Množství", skschb::mnoz).mask("99999999.999")};
    if (line_.typcisla != u"ZBHB" && !layersKeepNumbers_)
        columns.push_back(column("Povoleno", skschb::urrez).width(8));
    control<Grid>("seznam").columns(std::move(columns));
}

QString polsc::shown(const OfferedSerial& entry) const {
    return batches() ? entry.shown : listedNumber(entry.shown);
}

Items polsc::offeredItems() const {
    // The figures keep their decimals however round they are. A save's batches from the stored rows show
    // the price to the haléř it was rounded to; every other price is kept to three places.
    const auto figure = [](const char* name, int decimals) {
        return FieldDefinition{.name = name, .type = FieldType::Number, .width = 12, .decimals = decimals};
    };
    const int priceDecimals = batches() && !layersKeepNumbers_ ? 2 : 3;
    const auto fields = std::make_shared<const Item::Fields>(
        Item::Fields{std::nullopt, figure("MNOZ", 3), figure("CENA", priceDecimals)});
    Items items;
    const bool prices = Ispris("CENAZAKUS", placeOf(*unit_, "SK"));
    for (const OfferedSerial& entry : offer_.entries) {
        Item item = prices ? Item{shown(entry), entry.mnoz, entry.cena} : Item{shown(entry), entry.mnoz};
        item.fields = fields;
        items.add(std::move(item));
    }
    return items;
}

// Captions, figures and visibility are lambdas over the window's state, so a change of rezim_,
// rows_ or sczbyva_ needs no new layout. The style is set at construction, which is why plain()
// and batches() may also choose controls outright.
Layout polsc::layout() {
    const auto editing = [this] { return !readOnly_; };
    const auto changing = [this] { return !readOnly_ && rezim_ == 2; };
    return Column{
        Form{
            {"Položka", computed("kod", [this] { return line_.kod; }).width(15),
             computed("popis", [this] { return popis_; }).width(36).stretch(1)},
            {"Množství", computed("polmnoz", [this] { return line_.mnoz; }).decimals(3).width(12),
             computed("sklstr", [this] { return QString(receipt_ ? "Příjem" : "Výdej"); }).width(8)},
        },
        grid("seznam")
            .over(rows_)
            .lines(8)
            // Moving through the list changes the row of mode 2. In mode 1 a row that the user moves to in
            // the list comes into the boxes to go in once more; the plain window's list takes no part in
            // mode 1.
            .rowChanged([this] {
                if (rezim_ == 2 || (!plain() && control("seznam").hasFocus()))
                    chooseRow();
            })
            .activated([this] { chooseRow(); }),
        Form{
            {"\\<Množství",
             plain()
                 ? Layout(field<PlainSerialField>(skschb::mnoz).named("mnoz").mask("999999").enabled(editing))
                 : Layout(field(skschb::mnoz)
                              .named("mnoz")
                              .mask("99999999.999")
                              .entered([this](Control& box) { puvodni_ = box.valueAtEntry(); })
                              .valid([this] { return checkRowQuantity(); })
                              .enabled(editing)),
             "Nutno ještě zadat",
             computed("sczbmn", [this] { return sczbyva_; }).mask("9999999.999").width(12)},
            {"Sériové \\<číslo", numberField()},
        },
        Row{field<OptionGroup>("rezim", rezim_)
                .options({"\\<Vkládání SC", "Ú\\<prava SC"})
                .horizontal()
                .visible(editing)
                .changed([this](Control& group) { setMode(group.value().as<int>()); }),
            spacer()},
        Buttons{
            button(
                "vloz",
                [this] {
                    if (plain())
                        return QString(rezim_ == 2 ? "Uloži\\<t" : "Přida\\<t");
                    return QString(rezim_ == 2 ? "Ulož\\<it" : "Př\\<idat");
                },
                [this] { addRow(); })
                .icon("list-add")
                .visible(editing),
            button("zrus", batches() ? "\\<Zruš" : "\\<Zrušit", [this] { cancelRow(); })
                .icon("list-remove")
                .withoutValidation()
                .visible(changing),
            button("edituj", "\\<Edituj", [this] { editRow(); }).withoutValidation().visible([this] {
                return batches() && rezim_ == 2;
            }),
            button(
                "povol",
                [this] {
                    // Without a current record, as in an empty list, the button keeps the caption
                    // for permitting.
                    const bool on = rows_ && !rows_->atEnd() && isPermitted(rows_->record());
                    return QString(on ? "Od\\<povolit" : "\\<Povolit");
                },
                [this] { permitRow(); })
                .withoutValidation()
                .visible([this, changing] { return changing() && !batches(); }),
            button("jsc", "Jiné", [this] { otherNumber(); }).withoutValidation().visible([this] {
                return !readOnly_ && Ispris("JINESC", {"SY"}) && registry().hasClass("qvt01");
            }),
            spacer(),
            button("konec",
                   plain()     ? "Z\\<avřít"
                   : batches() ? "\\<Skonči"
                               : "S\\<končit",
                   [this] { finish(); })
                .withoutValidation(),
        },
    };
}

// The plain window gets a text box checked by its hook, so init must not ask for a combo box
// there. The others get a combo box that takes its items from offer_ and passes the number through
// takeNumber. It is built open for typing, and init closes it when only offered numbers may be
// picked.
Layout polsc::numberField() {
    if (plain())
        return field<PlainSerialField>(skschb::scislo).named("scislo").length(32).enabled([this] {
            return !readOnly_;
        });
    return field<ComboBox>(skschb::scislo)
        .named("scislo")
        .editable()
        .items([this] { return offeredItems(); })
        .width(32)
        .enabled([this] { return !readOnly_; })
        .entered([this](ComboBox& box) { puvodni_ = box.valueAtEntry(); })
        .valid([this](ComboBox& box) -> Verdict { return takeNumber(box); });
}

std::shared_ptr<polsc> createSerialWindow(Window& host, const Unit& unit, const QString& lineKey,
                                          bool readOnly, bool fromCopy, bool neukladatdoklad) {
    // Trimming and lower case let "POLSC02 " stand for polsc02; an empty value or polsc gives the
    // standard window. Other names end in an error before a window exists, polsc1 among them,
    // which needs the aliases of its caller's copies.
    const QString chosen = IsprisText("SCTRIDA", placeOf(unit)).trimmed().toLower();
    if (chosen == u"polsc02")
        return host.createDetail<polsc02>("scobj", lineKey, readOnly, fromCopy, neukladatdoklad);
    if (!chosen.isEmpty() && chosen != u"polsc")
        throw Error(QString("Nastavení SCTRIDA jmenuje okno %1, které není oknem sériových čísel dokladu.")
                        .arg(chosen));
    return host.createDetail<polsc>("scobj", lineKey, readOnly, fromCopy, neukladatdoklad);
}

} // namespace tavelorn
