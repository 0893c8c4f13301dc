/*
 * Asks the user to describe material that has no batch text and turns the answers into one text.
 * vratprovedeni() shows the window and waits; the button runs proceed(), which checks the grade,
 * marks the dialog finished and closes it with the text. The code given to the constructor decides
 * which questions are visible, and proceed() applies the same tests again.
 */
#include "wire/orders/specification_dialog.h"

#include "core/access/rights.h"
#include "core/context/shared_folder.h"
#include "core/messages.h"
#include "documents/fields/header/description_controls.h"
#include "handles/jakosti.h"
#include "handles/naviny.h"
#include "handles/provedeni.h"
#include "platform/forms/forms.h"
#include "wire/codes/specification_text.h"

namespace tavelorn {

namespace {

/// Every row of a code list of the shared-tables folder in its order, the first column kept as the value
/// with its trailing blanks.
Items codeList(TableStem table, const QString& tag, std::vector<FieldHandle> columns) {
    Items items;
    // Without the table the list stays empty and the box offers no rows.
    if (std::optional<Cursor> rows = openSharedTable(table, tag)) {
        for (const Record& row : rows->all()) {
            std::vector<Value> cells;
            // Cells follow the order of `columns`, so the widths given in layout() must be in that
            // order too.
            for (const FieldHandle& column : columns)
                cells.push_back(Value(row.padded(column)));
            items.add(Item(std::move(cells)));
        }
    }
    return items;
}

// The caption takes the same live condition as its box, so that both appear and vanish together.
Layout labelled(const QString& name, const QString& caption, Live<bool> shown) {
    return make<doklabel>().named(name).caption(caption).visible(std::move(shown));
}

} // namespace

qvt01::qvt01(const QString& code) : mainform("Specifikace použitého materiálu"), code_(code) {
    // canClose() answers finished_, so proceed() is the one way out.
    setClosable(false);
}

bool qvt01::asksGrade() const {
    // For rod the setting is not read at all.
    return isRod() || Ispris("JEJAKOST", {.module = "VY"});
}

Layout qvt01::layout() {
    return Column{
        Layout("Protože nebyla zadána specifikace použitého materiálu"),
        Layout(" je třeba tuto upřesnit"),
        Form{
            Row{labelled("lbljakost", "Předpokládaná jakost", [this] { return asksGrade(); }),
                field<ComboBox>("jakost", jakost_)
                    .items(std::function<Items()>(
                        [] { return codeList(jakosti::table, "jakost", {jakosti::jakost}); }))
                    .columns({{10}})
                    .visible([this] { return asksGrade(); })},
            Row{labelled("lblprovedeni", "Předpokládané provedení", true),
                field<ComboBox>("provedeni", provedeni_)
                    .items(std::function<Items()>([] {
                        return codeList(provedeni::table, "provedeni", {provedeni::provedeni, provedeni::popis});
                    }))
                    .columns({{4}, {20}})},
            Row{Layout(""), field<CheckBox>("zihani", zihani_).caption("Žíhaný materiál   ")},
            Row{labelled("lblnavin", "Předpokládaný návin", [this] { return !isRod(); }),
                field<ComboBox>("navin", navin_)
                    .items(std::function<Items()>(
                        [] { return codeList(naviny::table, "navin", {naviny::navin, naviny::popis}); }))
                    .columns({{10}, {20}})
                    .visible([this] { return !isRod(); })},
        },
        Buttons{spacer(), button("konec", "\\<Pokračovat", [this] { proceed(); })},
    };
}

void qvt01::proceed() {
    // A grade of blanks counts as missing; the window stays open with the other answers kept.
    if (asksGrade() && jakost_.trimmed().isEmpty()) {
        Chyba("QVT", 80);
        return;
    }
    // A question that was not shown adds nothing to the text.
    const QString grade = asksGrade() ? jakost_ : QString();
    const QString winding = isRod() ? QString() : navin_;
    // Set before close(), because canClose() refuses while it is false.
    finished_ = true;
    // The finish's value keeps its trailing blanks, and its first two characters go into the text.
    close(Value(wirecode::dialogText(grade, provedeni_.left(2), zihani_, winding)));
}

QString qvt01::vratprovedeni() {
    const Value result = showModal();
    // An empty text means the dialog was not finished; checkWeight() then asks again when the
    // weight is next left.
    return finished_ ? result.text() : QString();
}

} // namespace tavelorn
