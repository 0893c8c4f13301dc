#include "documents/details/serial_window.h"

#include "core/hooks.h"
#include "documents/checks/serial_numbers.h"
#include "documents/fields/edited_item.h"
#include "documents/framework/edited_document.h"
#include "handles/skcisl.h"
#include "handles/skschb.h"
#include "handles/skstlo.h"

namespace tavelorn {
namespace {

Decimal decimalOf(const Record& row, const QString& name) {
    return row.has(name) ? row.value(name).as<Decimal>() : 0_d;
}

QString textOf(const Record& row, const QString& name) {
    return row.has(name) ? row.value(name).text().trimmed() : QString();
}

} // namespace

polsc::polsc(QString lineKey, bool readOnly)
    : detform("Sériová čísla"), lineKey_(std::move(lineKey)), readOnly_(readOnly) {}

bool polsc::init() {
    document_ = documentOf(mainOfSet());
    if (!document_ || !document_->serialNumbers())
        throw Error("Sériová čísla patří k dokladu, který má pracovní kopii sériových čísel.");
    const auto isLine = [this](const Record& item) {
        return item.value(document_->itemKey().name()).text().trimmed() == lineKey_;
    };
    // A new item gets its serial numbers in its item window, before it is in the copy.
    Cursor items = document_->items().clone();
    const EditedItem* edited = editedItemOf(mainOfSet());
    Record item;
    if (items.locate(isLine))
        item = items.record();
    else if (edited && isLine(edited->item))
        item = edited->item;
    else
        throw Error(QString("Doklad nemá položku %1.").arg(lineKey_));

    line_ = {.typcisla = document_->typpol(),
             .key = lineKey_,
             .lokace = textOf(item, "lokace"),
             .kod = textOf(item, "kod"),
             .mnoz = decimalOf(item, "mnoz"),
             .dodano = decimalOf(item, "dodano"),
             .mnpovo = decimalOf(item, "mnpovo")};
    const bool receipt = item.has("skstr") && item.value("skstr").as<bool>();

    Cursor card = document_->unit().open(skcisl::table, "kod");
    const Record cardRow = card.seek(line_.kod) ? card.record() : card.newRecord();
    // The module that the line belongs to, named by its key, decides.
    const QString module = lineKey_.left(2);
    nutnesc_ = NEEDSC(document_->unit(), receipt, line_.lokace, module, cardRow);
    nutnystav_ = NEEDZBYVA(document_->unit(), receipt, line_.lokace, module, cardRow);
    jednosc_ = !cardRow[skcisl::nunisc];
    povolsc_ = cardRow[skcisl::vyrno];

    const Field<QString> key = serialLineKey(line_.typcisla);
    rows_ = document_->serialNumbers()->clone();
    rows_->setTest([key, lineKey = lineKey_](const Record& row) {
        return !row[skschb::zruseno] && row[key] == lineKey;
    });
    record() = rows_->newRecord();
    record().set(skschb::skstr, receipt);
    setCaption(QString("Sériová čísla %1 %2").arg(line_.lokace, line_.kod));
    setReadOnly(readOnly_ || document_->jencist || !document_->editace);
    recount();
    startRow();
    return true;
}

Layout polsc::layout() {
    return Column{
        Form{
            {"Položka", computed("polozka", [this] { return line_.lokace + "  " + line_.kod; }).width(24)},
            {"Množství položky", computed("polmnoz", [this] { return line_.mnoz.abs(); }).width(12), "Zadáno",
             computed("zadanosc", [this] { return zadanosc_; }).width(12), "Zbývá",
             computed("sczbyva", [this] { return sczbyva(); }).width(12)},
        },
        grid("seznam")
            .over(rows_)
            .columns({column("Sériové číslo", skschb::scislo).stretched(), column("Množství", skschb::mnoz),
                      column("Povoleno", skschb::urrez)})
            .lines(8),
        Group{"Nové číslo",
              Form{
                  {"Sériové \\<číslo", numberField()},
                  {"\\<Množství", field(skschb::mnoz)
                                      .entered([this](Control& box) { puvodni_ = box.valueAtEntry(); })
                                      .valid([this] {
                                          Value window[] = {path()};
                                          return VObj({"XXSCHB", "MNOZ"}, window);
                                      })},
              }},
        Buttons{
            button("vloz", "Př\\<idat", [this] { addRow(); }).icon("list-add").enabled([this] {
                return !isReadOnly();
            }),
            button("zrus", "\\<Zrušit", [this] { cancelRow(); })
                .icon("list-remove")
                .withoutValidation()
                .enabled([this] { return !isReadOnly() && rows_ && !rows_->atEnd(); }),
            spacer(),
            closeButton("konec", "Zavřít"),
        },
    };
}

Layout polsc::numberField() {
    return field<ComboBox>(skschb::scislo)
        .named("scislo")
        .editable()
        .items([this] { return offered(); })
        .width(32)
        .entered([this](ComboBox& box) {
            puvodni_ = box.valueAtEntry();
            box.editable(!listOnly_);
        })
        .valid([this](ComboBox& box) -> Verdict {
            if (!takeNumber(box))
                return false;
            Value window[] = {path()};
            return VObj({"XXSCHB", "SCISLO"}, window);
        });
}

Items polsc::offered() {
    Items items;
    if (record()[skschb::skstr] || !rows_)
        return items;
    offered_ = offeredNumbers(entry(false), *rows_);
    for (const OfferedNumber& number : offered_)
        items.add(Item{number.scislo, number.volno});
    return items;
}

bool polsc::takeNumber(ComboBox& box) {
    SerialEntry now = entry(false);
    const int index = box.chosenIndex();
    std::optional<OfferedNumber> chosen;
    if (index >= 0 && index < static_cast<int>(offered_.size()))
        chosen = offered_[index];
    const ListedNumber taken = takeListedNumber(now, box.value().text(), chosen, listOnly_, volnych);
    takeBack(now);
    listOnly_ = listOnly_ || taken.listOnly;
    return taken.accepted;
}

SerialEntry polsc::entry(bool messageBoxes) const {
    return {.unit = document_->unit(),
            .row = record(),
            .puvodni = puvodni_,
            .line = line_,
            .sczbyva = sczbyva(),
            .zadanosc = zadanosc_,
            .nutnesc = nutnesc_,
            .nutnystav = nutnystav_,
            .jednosc = jednosc_,
            .novesc = true,
            .povolsc = povolsc_,
            .shownQuantity = line_.mnoz.abs(),
            .messageBoxes = messageBoxes};
}

void polsc::takeBack(const SerialEntry& entry) {
    record() = entry.row;
    refresh();
}

bool polsc::checkNumber(bool messageBoxes) {
    SerialEntry now = entry(messageBoxes);
    const bool accepted = checkSerialNumber(now, *rows_);
    takeBack(now);
    if (accepted)
        puvodni_ = record().value("scislo");
    return accepted;
}

bool polsc::checkQuantity(bool messageBoxes) {
    SerialEntry now = entry(messageBoxes);
    const bool accepted = checkSerialQuantity(now, *rows_);
    takeBack(now);
    if (accepted)
        puvodni_ = record().value("mnoz");
    return accepted;
}

Decimal polsc::needed() const {
    Decimal quantity = line_.mnoz.abs();
    if (line_.typcisla == u"PZHB")
        quantity -= line_.dodano;
    return quantity;
}

void polsc::recount() {
    zadanosc_ = SUMSC(*rows_, line_.typcisla, line_.key);
    if (record()[skschb::skstr])
        return;
    Decimal listed;
    for (const OfferedNumber& number : offeredNumbers(entry(false), *rows_))
        listed += number.volno;
    Cursor state = document_->unit().open(skstlo::table, "kod");
    const Decimal stock = state.seek(line_.lokace, line_.kod) ? state[skstlo::stav] : 0_d;
    volnych = std::max(0_d, stock - listed);
    listOnly_ = nutnesc_ && volnych == 0;
}

void polsc::startRow() {
    const bool receipt = record()[skschb::skstr];
    record() = rows_->newRecord();
    record().set(skschb::skstr, receipt);
    record().set(skschb::mnoz, jednosc_ ? 1_d : std::max(sczbyva(), 1_d));
    puvodni_ = Value();
    refresh();
}

void polsc::addRow() {
    // The row is checked whole once more, as new: any number and any quantity count as typed.
    puvodni_ = QString();
    if (record()[skschb::scislo].isEmpty() || !checkNumber(false))
        return;
    puvodni_ = 0_d;
    if (!checkQuantity(false))
        return;
    Record row = record();
    row.set(serialLineKey(line_.typcisla), line_.key);
    row.set(skschb::lokace, line_.lokace);
    row.set(skschb::kod, line_.kod);
    row.set(skschb::zmena, true);
    document_->serialNumbers()->insert(row);
    rows_->refresh();
    recount();
    startRow();
    control("scislo").setFocus();
}

void polsc::cancelRow() {
    if (rows_->atEnd())
        return;
    rows_->update({{skschb::zruseno, true}, {skschb::zmena, true}});
    rows_->refresh();
    recount();
    refresh();
}

} // namespace tavelorn
