#include "documents/fields/header/document_picker.h"

#include "core/context/session.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/forms/controls/fields.h"
#include "platform/query/query.h"

namespace tavelorn {

Items DocumentOffer::items() const {
    const Cursor rows = Query("SELECT " + select + " FROM doklady ORDER BY " + order)
                            .from("doklady", headers)
                            .where(condition)
                            .run();
    return Items::of(rows, shown);
}

std::optional<Record> DocumentOffer::withNumber(Decimal visible) const {
    Cursor rows = headers.clone();
    rows.setFilter(condition);
    for (const Record& row : rows.startingWith(visible, Prefix{unit}))
        return row;
    return std::nullopt;
}

Cursor headersOfUnit(const QString& module, const QString& unit) {
    Cursor units = openTable(syjedn::table, "jednno");
    const QString set = units.seek(module, unit) ? QString(units[syjedn::dono]) : QString("01");
    return session().firm().open(sypohb::table.inSet(set), "cislodokl");
}

DocumentPicker::Controls DocumentPicker::controls(Choices choices, Effects effects,
                                                  std::function<bool()> open,
                                                  std::function<bool()> unitOpen) {
    choices_ = std::move(choices);
    effects_ = std::move(effects);
    ComboBox& module = field<ComboBox>("omodul", module_);
    // Module and unit are codes of two characters; their lists show the names.
    module.items([this] { return choices_.modules(); })
        .clearable()
        .width(6)
        .toolTip("Modul platebního dokladu")
        .enabled(open)
        .entered([this] { moduleAtEntry_ = module_; })
        .valid([this] {
            if (module_.trimmed().isEmpty()) {
                // Passed empty as it was entered, the field empties nothing: a window may show no module for
                // the document that its header names, and clearing would strip the header of what came with
                // it.
                if (moduleAtEntry_ && moduleAtEntry_->trimmed().isEmpty())
                    return true;
                return effects_.moduleEmptied();
            }
            Cursor modules = openTable(symods::table, "kod");
            if (!modules.seek(module_))
                return false;
            unit_ = session().currentUnit(module_);
            return effects_.moduleChosen();
        });
    const auto unitEntered = [this, open, unitOpen] { return open() && unitOpen() && !module_.isEmpty(); };
    ComboBox& unit = field<ComboBox>("ojednno", unit_);
    unit.items([this] {
            Cursor rows = openTable(syjedn::table, "jednno");
            rows.setRange({module_});
            rows.setTest(choices_.units);
            return Items::of(rows, {syjedn::jednno, syjedn::nazev});
        })
        .width(6)
        .toolTip("Jednotka platebního dokladu")
        .enabled(unitEntered)
        .valid([this] { return Unit::find(session().firm(), module_, unit_) && effects_.unitChosen(); });
    ComboBox& number = field<ComboBox>("ocislodokl", number_);
    number.items([this] { return offer_ ? offer_->items() : Items(); })
        .editable()
        .clearable()
        .width(12)
        .toolTip("Související doklad")
        .enabled([this, unitEntered] { return unitEntered() && !unit_.isEmpty(); })
        .entered([this, &number] {
            numberAtEntry_ = number_;
            offer_ = choices_.offer();
            number.columns(offer_->widths);
        })
        .valid([this](ComboBox& box) { return numberLeft(box); });
    return {module, unit, number};
}

bool DocumentPicker::numberLeft(ComboBox& box) {
    // A list closed without a choice, by a click beside it or by Escape, leaves the number as it was, and
    // with it all that choosing or emptying the number would fill or clear.
    if (numberAtEntry_ && number_ == *numberAtEntry_)
        return true;
    if (number_.isZero())
        return effects_.numberEmptied();
    if (!offer_)
        offer_ = choices_.offer();
    const std::optional<Record> chosen = offer_->withNumber(number_);
    if (!chosen) {
        // A number that is explained leaves the list shut, for it would take the focus that the message gave
        // back; the user opens it when choosing another.
        if (choices_.notOffered)
            choices_.notOffered(number_);
        else
            box.dropDown();
        return false;
    }
    return effects_.documentChosen(*chosen);
}

void DocumentPicker::show(const DocumentNumber& document, Decimal visible) {
    module_ = document.module();
    unit_ = document.unit();
    number_ = visible;
}

} // namespace tavelorn
