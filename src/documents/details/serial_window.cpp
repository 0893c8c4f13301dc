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
#include "handles/skuchb.h"
#include "platform/forms/event_loop.h"
#include "platform/formula/registry.h"

namespace tavelorn {

using namespace serial_rows;

namespace {

/// A field of the plain window: its hook of XXSCHB checks it, except a number left empty where one number
/// may stand for several pieces; a number that is taken adds its row, as the add button's hot key does.
class PlainSerialField : public polscislo {
protected:
    Verdict check() override {
        auto& numbers = static_cast<polsc&>(window());
        if (!numbers.jednosc() && numbers.record()[skschb::scislo].isEmpty())
            return true;
        const Verdict verdict = polscislo::check();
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

bool polsc::init() {
    document_ = documentOf(mainOfSet());
    if (!document_)
        throw Error("Sériová čísla patří k dokladu, který má pracovní kopii sériových čísel.");
    readOnly_ = readOnly_ || document_->jencist || !document_->editace;
    // A document that is only looked at has no working copy; its numbers are read as they are stored.
    if (!readOnly_ && !document_->serialNumbers())
        throw Error("Sériová čísla patří k dokladu, který má pracovní kopii sériových čísel.");
    const Unit& unit = document_->unit();
    layersKeepNumbers_ = unit.firm().comment().contains("SCROHB");
    setIcon(document_->unit().moduleRow().value("ikona").text().trimmed());
    if (!readItem())
        readAssemblyHeader();

    Cursor card = unit.open(skcisl::table, "kod");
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
        rows_->setTest([key, lineKey](const Record& row) { return row.value(key.name()).text() == lineKey; });
    } else {
        rows_ = readOnly_ ? unit.open(skschb::table, "CISLOPZ") : document_->serialNumbers()->clone();
        rows_->setTest(
            [key, lineKey](const Record& row) { return !row[skschb::zruseno] && row[key] == lineKey; });
    }
    rows_->top();
    listColumns();
    if (plain())
        countPlainRows();
    else
        countRows();
    missedAtOpening_ = sczbyva_ != 0;
    if (nutnesc_ && nutnystav_ && !receipt_ && !readOnly_ && !plain())
        buildOffer();
    listOnly_ = offer_.picksOnly;
    if (!plain())
        control<ComboBox>("scislo").editable(!listOnly_);

    record() = unit.open(skschb::table).newRecord();
    setReadOnly(readOnly_);
    addShortcut("ESC", [this] { close(); });
    if (!readOnly_)
        setMode(1);
    return true;
}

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

    line_ = {.typcisla = document_->typpol(),
             .key = lineKey_,
             .lokace = textOf(item_, "lokace"),
             .kod = textOf(item_, "kod"),
             .mnoz = decimalOf(item_, "mnoz").abs(),
             .dodano = decimalOf(item_, "dodano"),
             .mnpovo = decimalOf(item_, "mnpovo")};
    popis_ = textOf(item_, "popis");
    receipt_ = item_.has("skstr") && item_.value("skstr").as<bool>();
    return true;
}

void polsc::readAssemblyHeader() {
    const Record& header = document_->header();
    if (!header.has("kodsest"))
        throw Error(QString("Doklad nemá položku %1.").arg(lineKey_));
    // The numbers of the assembled set go the other way than the header's own movement.
    line_ = {.typcisla = "PZHB",
             .key = lineKey_,
             .lokace = textOf(header, "zlokace"),
             .kod = textOf(header, "kodsest"),
             .mnoz = decimalOf(header, "kssest"),
             .dodano = 0,
             .mnpovo = decimalOf(header, "kssest"),
             .hasItem = false};
    popis_ = textOf(header, "popsest");
    receipt_ = !(header.has("skstr") && header.value("skstr").as<bool>());
}

bool polsc::mustCoverAll() const {
    const std::optional<Value> set = const_cast<polsc*>(this)->mainOfSet().member("nutnozadatsc");
    return set && set->is(ValueType::Logical) && set->as<bool>();
}

void polsc::countRows() {
    Decimal entered, permittedSum;
    for (const Record& row : rows_->clone().all()) {
        entered += signedQuantity(row);
        if (isPermitted(row) && isUndelivered(row))
            permittedSum += signedQuantity(row);
    }
    const Decimal d = receipt_ ? 1 : -1;
    const bool byPermits = isRequest() && line_.hasItem && !mustCoverAll();
    zadanosc_ = d * (byPermits ? permittedSum : entered);
    if (!nutnesc_)
        sczbyva_ = 0;
    else if (byPermits)
        sczbyva_ = line_.mnpovo.abs() - zadanosc_;
    else
        sczbyva_ = line_.mnoz - zadanosc_;
}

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

void polsc::buildOffer() {
    Cursor own = document_->serialNumbers()->clone();
    const Field<QString> key = serialLineKey(line_.typcisla);
    own.setTest([key, lineKey = lineKey_](const Record& row) {
        return !row[skschb::zruseno] && row[key] == lineKey;
    });
    offer_ = offerSerialNumbers(document_->unit(), line_.lokace, line_.kod, nulujstlok_, jednosc_, own);
}

void polsc::listColumns() {
    // A delivery row is never permitted; the layers know no permits.
    std::vector<GridColumn> columns{column("Sériové číslo", skschb::scislo).stretched(),
                                    column("Množství", skschb::mnoz).mask("99999999.999")};
    if (line_.typcisla != u"ZBHB" && !layersKeepNumbers_)
        columns.push_back(column("Povoleno", skschb::urrez).width(8));
    control<Grid>("seznam").columns(std::move(columns));
}

Items polsc::offeredItems() const {
    Items items;
    const bool prices = Ispris("CENAZAKUS", placeOf(document_->unit(), "SK"));
    for (const OfferedSerial& entry : offer_.entries) {
        if (prices)
            items.add(Item{listedNumber(entry.shown), entry.mnoz, entry.cena});
        else
            items.add(Item{listedNumber(entry.shown), entry.mnoz});
    }
    return items;
}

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
            // Moving through the list changes the row of mode 2; in mode 1 a row is taken over on purpose.
            .rowChanged([this] {
                if (rezim_ == 2)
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
            button("zrus", "\\<Zrušit", [this] { cancelRow(); })
                .icon("list-remove")
                .withoutValidation()
                .visible(changing),
            button(
                "povol",
                [this] {
                    const bool on = rows_ && !rows_->atEnd() && isPermitted(rows_->record());
                    return QString(on ? "Od\\<povolit" : "\\<Povolit");
                },
                [this] { permitRow(); })
                .withoutValidation()
                .visible(changing),
            button("jsc", "Jiné", [this] { otherNumber(); }).withoutValidation().visible([this] {
                return !readOnly_ && Ispris("JINESC", {"SY"}) && registry().hasClass("qvt01");
            }),
            spacer(),
            button("konec", plain() ? "Z\\<avřít" : "\\<Skončit", [this] { finish(); }).withoutValidation(),
        },
    };
}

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

} // namespace tavelorn
