#include "documents/details/component_window.h"

#include "core/context/session.h"
#include "core/hooks.h"
#include "documents/framework/edited_document.h"
#include "handles/skcisl.h"
#include "handles/skkomp.h"
#include "handles/vkcisl.h"
#include "pricing/lines/components.h"
#include "ui/controls/value_lists.h"
#include "ui/dialogs/price_questions.h"

namespace tavelorn {
using namespace skkomp;

polrozkl::polrozkl(QString lineKey, bool readOnly)
    : detform("Rozklady"), lineKey_(std::move(lineKey)), readOnly_(readOnly) {}

bool polrozkl::init() {
    document_ = documentOf(mainOfSet());
    if (!document_ || !document_->components())
        throw Error("Rozklady patří k dokladu, který má pracovní kopii komponent.");
    Cursor items = document_->items().clone();
    const QString keyName = document_->itemKey().name();
    if (!items.locate([&](const Record& item) { return item.value(keyName).text().trimmed() == lineKey_; }))
        throw Error(QString("Doklad nemá položku %1.").arg(lineKey_));
    line_ = items.record();
    keys_ = keysOf(line_);

    rows_ = document_->components()->clone();
    rows_->orderBy("CISLOPZ");
    rows_->setTest([keys = keys_](const Record& row) {
        if (row[zruseno])
            return false;
        return keys.cislouc.isEmpty() ? row[cislopz] == keys.cislopz : row[cislouc] == keys.cislouc;
    });
    rows_->top();
    setCaption(QString("Rozklady %1").arg(line_.value("kod").text().trimmed()));
    setReadOnly(readOnly_ || document_->jencist || !document_->editace);
    if (rows_->atEnd())
        newRow();
    else
        edit();
    return true;
}

Layout polrozkl::layout() {
    return Column{
        grid("seznam")
            .over(rows_)
            .columns({column("Typ", typ), column("Kód", kod), column("Množství", mnoz),
                      column("Jedn. cena", djcena), column("Sleva %", slevproc), column("Cena", dcena)})
            .lines(7)
            .rowChanged([this] { edit(); }),
        Row{spacer(), "Celkem", computed("celkem", [this] { return total(); }).decimals(2).width(14)},
        Group{"Komponenta", detailPage()},
        Buttons{
            button("vloz", "\\<Nová", [this] { newRow(); }).icon("list-add").withoutValidation(),
            button("uloz", "\\<Ulož", [this] { saveRow(); }).icon("document-save").shortcut("CTRL+S"),
            button("zrus", "\\<Zrušit", [this] { cancelRow(); })
                .icon("list-remove")
                .withoutValidation()
                .enabled([this] { return rows_ && !rows_->atEnd(); }),
            button("aktcen", "Akt. cen", [this] { repriceAll(); }).withoutValidation(),
            button("sleva", "S\\<leva", [this] { discountAll(); }).withoutValidation(),
            spacer(),
            closeButton("konec", "Zavřít"),
        },
    };
}

template <class T>
auto& polrozkl::hooked(Field<T> handle) {
    const QString name = handle.name().toUpper();
    return field(handle).entered([this](Control& box) { puvodni_ = box.valueAtEntry(); }).valid([this, name] {
        Value window[] = {path()};
        return VObj({"XXKOMP", name}, window);
    });
}

Layout polrozkl::detailPage() {
    const auto isWork = [this] { return record()[typ] == u"VK"; };
    return Form{
        {"\\<Typ", field<arraycombo>(typ).list("ROZTYP").width(15)},
        {"\\<Kód", hooked(kod).upper(), computed("popis", [this] { return popis_; }).width(36).stretch(1)},
        {"\\<Množství", hooked(mnoz), "Jedn. \\<cena", hooked(djcena)},
        {hooked(slevtyp).caption("Použít sl\\<evu"), "Sleva %", hooked(slevproc)},
        {hooked(cenatyp).caption("Poměrová c\\<ena").visible(isWork), "Podíl %",
         hooked(cenaproc).visible(isWork).enabled([this] { return record()[cenatyp]; })},
        {"Cena", computed("cena", [this] { return record()[dcena]; }).decimals(2).width(14)},
    };
}

ComponentEntry polrozkl::entry() const {
    return {.unit = document_->unit(),
            .header = document_->header(),
            .row = record(),
            .puvodni = puvodni_,
            .line = keys_,
            .popis = popis_,
            .codeTarget = path() + ".kod.value"};
}

bool polrozkl::checkField(FieldHandle field) {
    ComponentEntry now = entry();
    const Cursor& copy = *rows_;
    bool accepted = true;
    if (field.id() == kod.id())
        accepted = checkComponentCode(now, copy);
    else if (field.id() == mnoz.id())
        accepted = checkComponentQuantity(now, copy);
    else if (field.id() == cenaproc.id())
        accepted = checkComponentShare(now, copy);
    else
        accepted = repriceComponent(now, copy, field);
    record() = now.row;
    puvodni_ = now.puvodni;
    popis_ = now.popis;
    refresh();
    return accepted;
}

void polrozkl::edit() {
    if (!rows_ || rows_->atEnd())
        return;
    record() = rows_->record();
    edited_ = rows_->recordNumber();
    Cursor cards = document_->unit().open(record()[typ] == u"SK" ? skcisl::table : vkcisl::table, "kod");
    popis_ = cards.seek(record()[kod]) ? cards.record().value("popis").text().trimmed() : QString();
    refresh();
}

void polrozkl::newRow() {
    record() = rows_->newRecord();
    record().set(typ, "SK").set(cislopz, keys_.cislopz).set(cislouc, keys_.cislouc);
    edited_.reset();
    popis_.clear();
    puvodni_ = Value();
    refresh();
    if (isShown())
        control(kod).setFocus();
}

void polrozkl::saveRow() {
    if (record()[kod].isEmpty())
        return;
    record().set(zmena, true);
    if (edited_ && rows_->goTo(*edited_)) {
        rows_->update(record());
    } else {
        int last = 0;
        for (const Record& row : rows_->clone().all())
            last = std::max(last, row[detno]);
        record().set(detno, last + 1);
        rows_->insert(record());
        edited_ = rows_->recordNumber();
    }
    refresh();
}

void polrozkl::cancelRow() {
    if (rows_->atEnd())
        return;
    rows_->update({{zruseno, true}, {zmena, true}});
    rows_->refresh();
    rows_->top();
    rows_->atEnd() ? newRow() : edit();
}

Components polrozkl::components() const {
    return {*document_->components(), keys_};
}

void polrozkl::repriceAll() {
    const Date date = vratdatum::ask(session().gdatum);
    if (date.isEmpty())
        return;
    AKTKOMP(document_->unit(), document_->header(), components(), date, line_.value("mnoz").as<Decimal>());
    rows_->refresh();
    edit();
}

void polrozkl::discountAll() {
    const std::optional<Decimal> discount = vratslevu::ask();
    if (!discount)
        return;
    SLEVKOMP(components(), *discount);
    rows_->refresh();
    edit();
}

Decimal polrozkl::total() const {
    Decimal sum;
    if (rows_) {
        for (const Record& row : rows_->clone().all())
            sum += row[dcena];
    }
    return sum;
}

} // namespace tavelorn
