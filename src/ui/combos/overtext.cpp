/*
 * Gives a text box suggestions from a table in the firm's folder. When the view is created,
 * findList looks the table up and fills over_zdroj_ and description_; if it fails, over_zdroj_
 * stays empty and the control is a plain text box. Typing drops the list down filtered, moving in
 * it copies the highlighted row into the box, and addRow inserts a new row. A picked, highlighted
 * or added row also passes through fillLinked, which sets the linked control.
 */
#include "ui/combos/overtext.h"

#include "core/context/shared_tables.h"
#include "handles/overcisl.h"
#include "handles/symain.h"
#include "platform/files/paths.h"
#include "platform/forms/forms.h"
#include "platform/tables/database.h"

namespace tavelorn {
namespace {

bool hasText(const Record& row, const QString& field) {
    return row.has(field) && row.value(field).is(ValueType::Text);
}

/// Asks for the fields of a new row, which it leaves in its record.
class NewValue : public Window {
public:
    NewValue(Record description, Record row) : description_(std::move(description)) {
        setCaption(description_[overcisl::ciselnik]);
        record() = std::move(row);
    }

private:
    Layout layout() override {
        return Column{
            Form{entry(overcisl::pole1, overcisl::capt1, overcisl::len1),
                 entry(overcisl::pole2, overcisl::capt2, overcisl::len2)},
            Buttons{button("over_pridej", "Přidat", [this] { close(true); }),
                    closeButton("clbut", "Skončit")},
        };
    }

    Row entry(Field<QString> pole, Field<QString> capt, Field<int> len) const {
        const QString name = description_[pole], caption = description_[capt];
        // The description may leave an entry unnamed, which then gives an empty row. A missing
        // caption falls back to the field's name, and a length of 0 leaves the box's own.
        if (name.isEmpty())
            return {Layout()};
        TextBox& box = field(name);
        return {caption.isEmpty() ? name : caption, description_[len] ? box.length(description_[len]) : box};
    }

    Record description_;
};

} // namespace

overtext::overtext() {
    editable();
    const auto chooseHighlighted = [this] {
        if (items().has(highlightedIndex()))
            chooseIndex(highlightedIndex());
    };
    listButtons({{"Zavřít", [] {}}, {"Vybrat", chooseHighlighted}, {"Přidat", [this] { addRow(); }}});
}

overtext& overtext::suggests(const QString& over_cisel, const QString& over_pole) {
    over_cisel_ = over_cisel;
    over_pole_ = over_pole;
    return *this;
}

overtext& overtext::fills(const QString& over_vazba, const QString& over_vzb_pole) {
    over_vazba_ = over_vazba;
    over_vzb_pole_ = over_vzb_pole;
    return *this;
}

overtext& overtext::over_zobrpole(const QStringList& fields) {
    shownFields_ = fields;
    return *this;
}

// A list once found is kept, while a failure is looked up again at the next call. Both tables must
// exist, the directory must know the list, and over_pole_ must be a text field of it.
bool overtext::findList() {
    if (!over_zdroj_.isEmpty())
        return true;
    const QString folder = asFolder(firmRow()[symain::pathz]), path = folder + over_cisel_;
    if (over_cisel_.isEmpty() || !tableExists(folder + overcisl::table.text()) || !tableExists(path))
        return false;
    Cursor directory = openTable(folder + overcisl::table.text(), "ciselnik");
    if (!directory.seek(over_cisel_) || !hasText(openTable(path).newRecord(), over_pole_))
        return false;
    description_ = directory.record();
    over_zdroj_ = path;
    return true;
}

ControlView* overtext::createView() {
    return findList() ? ComboBox::createView() : TextBox::createView();
}

void overtext::onTyped() {
    if (!value().isEmpty())
        dropDown();
}

void overtext::onDropDown() {
    // The typed text may stand anywhere in the value, in either case: "ov" finds "Nový". An empty
    // text is contained in every value, so all rows are listed.
    Cursor rows = openTable(over_zdroj_);
    rows.setTest([field = over_pole_, typed = tavelorn::upper(value().text().trimmed())](const Record& row) {
        return tavelorn::upper(row.value(field).text()).contains(typed);
    });
    QStringList fields = shownFields_;
    if (fields.isEmpty()) {
        for (const FieldDefinition& field : rows.record().structure().fields())
            fields << field.name;
    }
    const auto isOwn = [this](const QString& field) {
        return !field.compare(over_pole_, Qt::CaseInsensitive);
    };
    // The box takes its value from the bound column, so over_pole_ must be among the columns.
    // Shown fields KOD and NAZEV with over_pole_ TEXT give a third column, and the bound index is
    // 2.
    if (std::ranges::none_of(fields, isOwn))
        fields << over_pole_;
    boundColumn(int(std::ranges::find_if(fields, isOwn) - fields.begin()));
    items(Items::of(rows, fields));
}

bool overtext::onKey(QKeyCombination key) {
    // Without a list, the combo's keys have no meaning.
    if (over_zdroj_.isEmpty())
        return false;
    const QString name = keyName(key);
    if (isDroppedDown() &&
        (name == u"TAB" || (name == u"ENTER" && !items().has(0)))) // going on keeps what was typed
        return closeUp(), false;
    // In an empty list there is no row to move down to, so Down offers to add one, as Insert does
    // at any time while the list is open.
    if (isDroppedDown() && (name == u"INS" || (name == u"DOWN" && !items().has(0))))
        return addRow(), true;

    // Read before the base class handles the key, as that may move the highlight. The value -1
    // means that no row was highlighted, and then the typed text is not overwritten.
    const int before = isDroppedDown() ? highlightedIndex() : -1;
    const bool used = ComboBox::onKey(key);
    if (before >= 0 && isDroppedDown() && highlightedIndex() != before)
        take(items()[highlightedIndex()].record);
    return used;
}

Verdict overtext::check() {
    // A text that no row has is accepted as well; it just leaves the linked control as it is.
    if (const Item* picked = pickedItem())
        fillLinked(picked->record);
    return true;
}

void overtext::take(const Record& row) {
    setValue(row.value(over_pole_));
    fillLinked(row);
}

void overtext::fillLinked(const Record& row) {
    // Does nothing when no link is set, the window has no such control, or the row lacks the text
    // field.
    Control* linked = over_vazba_.isEmpty() ? nullptr : window().find(over_vazba_);
    if (linked && hasText(row, over_vzb_pole_))
        linked->setValue(row.value(over_vzb_pole_));
}

void overtext::addRow() {
    closeUpAtOnce();
    Cursor rows = openTable(over_zdroj_);
    const auto dialog = Window::create<NewValue>(description_, rows.newRecord());
    // What was typed so far is carried into the new row, if the dialog asks for that field.
    if (Control* own = dialog->find(over_pole_))
        own->setValue(value());
    // An empty result means that the dialog was left without adding, so nothing is inserted.
    if (dialog->showModal().isEmpty())
        return;
    const Record& added = rows.insert(dialog->record());
    // The box changes only if the dialog had this field; otherwise the typed text stays.
    if (dialog->find(over_pole_))
        setValue(added.value(over_pole_));
    fillLinked(added);
}

} // namespace tavelorn
