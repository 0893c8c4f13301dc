/*
 * Shows and saves the loading or unloading data of a transport document: actual against planned
 * time, the reason for a delay, a rating and a note. At opening, init loads the note and the
 * rating and looks for the one work item that carries the step's times; its record number in work_
 * decides whether the time fields are shown and whether save writes them. Whether the step is late
 * is worked out afresh from cas_ and cas1_ wherever it is needed and is not stored. A save first
 * checks the reason, then writes the note, the item and, for unloading, the header.
 */
#include "workflow/actions/windows/transport_times.h"

#include "core/context/unit.h"
#include "documents/details/descriptions.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "handles/sypval.h"
#include "platform/forms/forms.h"
#include "platform/forms/prompter.h"
#include "platform/values/czech.h"

namespace tavelorn {
namespace {

/// The code list whose properties give the reasons of delay and the ratings.
const QString deviceList = "SZCISL";

QString captionOf(const DocumentNumber& doklad, const QString& type) {
    if (type == u"N")
        return "Parametry nakládky " + doklad.text();
    if (type == u"V")
        return "Parametry vykládky " + doklad.text();
    return "Doplňkové popisy dokladu " + doklad.text();
}

} // namespace

// The result is in seconds and positive when the actual time is after the planned one. Nothing
// comes back when either text is blank or cannot be read as a date and time, so callers must keep
// an unknown delay apart from a delay of zero.
std::optional<qint64> delayOf(const QString& actual, const QString& planned) {
    if (actual.trimmed().isEmpty() || planned.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<DateTime> done = czech::parseDateTime(actual.trimmed());
    const std::optional<DateTime> expected = czech::parseDateTime(planned.trimmed());
    if (!done || !expected || done->isEmpty() || expected->isEmpty())
        return std::nullopt;
    return *done - *expected;
}

QString hoursAndMinutes(qint64 seconds) {
    // The sign is dropped because the caption beside the value tells delay from lead, and seconds
    // short of a full minute are cut off. A delay of 5430 seconds gives 90 minutes and shows as
    // 1:30, as does -5430.
    const qint64 minutes = std::abs(seconds) / 60;
    return QString("%1:%2").arg(minutes / 60).arg(minutes % 60);
}

std::optional<bool> stitcas::vratvyst(const DocumentNumber& doklad, const QString& type, bool readOnly) {
    const std::shared_ptr<stitcas> window = Window::create<stitcas>(doklad, type, readOnly);
    if (!window)
        return std::nullopt;
    return !window->showModal().isEmpty();
}

stitcas::stitcas(const DocumentNumber& doklad, const QString& type, bool readOnly)
    : mainform(captionOf(doklad, type)), doklad_(doklad), typ_(type.isEmpty() ? QString(" ") : type),
      readOnly_(readOnly) {}

bool stitcas::init() {
    const Unit unit = descriptionUnit(session().firm(), doklad_);
    Cursor header = unit.open(sypohb::table, "DOKLAD");
    if (!header.seek(doklad_))
        return false;
    popis_ = longDescription(unit, doklad_, typ_);
    znamka_ = header[sypohb::rodnec];
    // The step's work item is the first work on the document that goes out under the step's letter. Of no
    // type the letter is the blank itself, not nothing: codes begin with a letter, so such a note leaves
    // every item's times alone.
    Cursor items = unit.open(skpzhb::table, "CISLOPZ");
    for (const Record& item : items.startingWith(doklad_)) {
        if (item[skpzhb::zruseno] || item[skpzhb::skstr] || item[skpzhb::typ] != u"VK" ||
            !item[skpzhb::kod].startsWith(typ_))
            continue;
        // The record number is kept so that save can return to this very row. When no item
        // matches, work_ stays empty, which hides the times and the reason and makes save leave
        // the items alone.
        work_ = items.recordNumber();
        cas1_ = item[skpzhb::zeme];
        // On the item, zeme holds the planned time, aradek the actual one and akod the reason for
        // delay. While no actual time is stored the planned one is offered, so the step does not
        // count as late until the user enters a later time.
        cas_ = item[skpzhb::aradek].isEmpty() ? cas1_ : item[skpzhb::aradek];
        pricina_ = item[skpzhb::akod];
        break;
    }
    setReadOnly(readOnly_);
    setModal(true);
    markDelay();
    return true;
}

// Called at opening and again on leaving the actual time, the one input here that can change the
// delay. The two names must match those given in the layout.
void stitcas::markDelay() {
    const bool isLate = late();
    control("rozdil").setBold(isLate);
    control("rozdilnadpis").setBold(isLate);
}

Items stitcas::propertyValues(const QString& property) const {
    Cursor values = openTable(sypval::table, "vlastnost");
    // The key range limits the list to one property of the code list; the code is what gets stored
    // and the description is what accompanies it.
    values.setKeyRange(values.key()->range({deviceList, property}));
    return Items::of(values, {sypval::vkod, sypval::popis});
}

bool stitcas::late() const {
    const std::optional<qint64> delay = delayOf(cas_, cas1_);
    // An unknown delay counts as not late, so no reason is demanded when a time is missing or
    // unreadable. Arriving exactly on time is not late either.
    return delay && *delay > 0;
}

Layout stitcas::layout() {
    const auto hasWork = [this] { return work_.has_value(); };
    // Only type V takes the unloading reasons; the loading step and a note of no type both get the
    // loading list.
    const QString reasons = typ_ == u"V" ? "ZPVYKL" : "ZPNAKL";
    return Column{
        Form{
            {"\\<Skutečný čas", field("cas", cas_)
                                    .mask("99.99.9999 99:99:99")
                                    .width(20)
                                    .enabled(!readOnly_)
                                    .visible(hasWork)
                                    .left([this] { markDelay(); })},
            {"Předpokládaný čas", computed("cas1", [this] { return cas1_; }).width(20).visible(hasWork)},
            {label([this] {
                 const std::optional<qint64> delay = delayOf(cas_, cas1_);
                 return !delay ? QString("Rozdíl") : *delay > 0 ? QString("Zpoždění") : QString("Předstih");
             })
                 .named("rozdilnadpis")
                 .visible(hasWork),
             computed("rozdil",
                      [this] {
                          const std::optional<qint64> delay = delayOf(cas_, cas1_);
                          return delay ? hoursAndMinutes(*delay) : QString();
                      })
                 .width(10)
                 .visible(hasWork)},
            {"\\<Důvod zpoždění", field<ComboBox>("pricina", pricina_)
                                      .items([this, reasons] { return propertyValues(reasons); })
                                      .enabled(!readOnly_)
                                      .width(30)
                                      .visible([this] { return work_ && late(); })},
            {"\\<Hodnocení přepravy", field<ComboBox>("znamka", znamka_)
                                          .items([this] { return propertyValues("STAVPREPR"); })
                                          .enabled(!readOnly_)
                                          .width(30)
                                          .visible(typ_ == u"V")},
            {"\\<Poznámka",
             field("popis", popis_).lines(8).takesTabs().width(60).stretch(1).readOnly(readOnly_)},
        },
        Buttons{
            spacer(),
            button("uloz", "\\<Uložit", [this] { save(); }).icon("document-save").visible(!readOnly_),
            button("konec", "S\\<končit", [this] { close(false); }).asCancel(),
        },
    };
}

void stitcas::save() {
    const bool isLate = late();
    // This check precedes the writes, so a refusal leaves the document as it was. It applies only
    // with a work item, since without one the reason field is hidden and the user could not fill
    // it in.
    if (work_ && isLate && pricina_.trimmed().isEmpty()) {
        prompter().ask(
            {.text = "Je nutno zadat důvod zpoždění.", .title = "Chyba", .icon = MessageIcon::Stop});
        return;
    }
    const Unit unit = descriptionUnit(session().firm(), doklad_);
    writeLongDescription(unit, doklad_, typ_, popis_);
    if (work_ && !cas_.trimmed().isEmpty()) {
        Cursor items = unit.open(skpzhb::table);
        // If the row can no longer be reached, the times are left out and the rest is still saved.
        // A reason chosen earlier is cleared once the step is no longer late, so a stored reason
        // goes with a delay.
        if (items.goTo(*work_))
            items.update({{skpzhb::aradek, cas_}, {skpzhb::akod, isLate ? pricina_ : QString()}});
    }
    // The rating field is visible for unloading only, so the other types leave the header's rodnec
    // untouched.
    if (typ_ == u"V") {
        Cursor header = unit.open(sypohb::table, "DOKLAD");
        if (header.seek(doklad_))
            header.update({{sypohb::rodnec, znamka_}});
    }
    close(true);
}

} // namespace tavelorn
