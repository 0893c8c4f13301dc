/*
 * Keeps the rows of a side table in a working copy while their card is edited. load() fills the
 * copy by the card's key, the grid and the row dialog change it and mark what they touched, and
 * save() puts the card's current key into the rows before handing the copy to SaveDoc. Cancelling
 * sets a mark instead of removing the row, so that the save can carry it to the table. The links
 * have to be set up before the first load, because they make up the key.
 */
#include "codelists/details/side_list.h"

#include "core/messages.h"
#include "core/writes/working_copy.h"
#include "core/writes/write_back.h"
#include "handles/listrow.h"
#include "handles/row_marks.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "ui/windows/captions.h"

namespace tavelorn {
namespace {

// A table without the cancel mark has no cancelled rows, so all its rows count as live.
bool isLive(const Record& row) {
    return !row.has(row_marks::zruseno) || !row[row_marks::zruseno];
}

} // namespace

SideList& sideList(const QString& name, Cursor table) {
    return make<SideList>(std::move(table)).named(name);
}

// The parameter is moved into table_ first, so rows_ must be built from the member. The view's
// code is cut from the table name: "abcdef" gives "ab" and "cdef".
SideList::SideList(Cursor table)
    : Fluent(Panel::Column), table_(std::move(table)), rows_(MkDoc(table_, table_.order())),
      grid_(listGrid("radky", {table_.tableName().left(2), table_.tableName().mid(2, 4)})) {
    // These conditions are evaluated when the buttons ask, so settings made later in the call
    // chain, such as changeable() or editedIn(), still count.
    const auto editable = [this] { return isEditable() && buttonsEnabled_.get(); };
    const auto hasButtons = [this] { return !window().isReadOnly(); };
    const auto opensDetail = [this, hasButtons] { return hasButtons() && hasDetail(); };
    const auto changes = [this, hasButtons] { return hasButtons() && changeable_; };
    grid_.hlklic("").over(*rows_).activated([this] { openDetail(false); });
    add(grid_);
    add(tavelorn::Buttons{
        button("novy", CB_NOVY, [this] { openDetail(true); })
            .icon("list-add")
            .enabled(editable)
            .visible(opensDetail),
        button("oprav", CB_EDIT, [this] { openDetail(false); })
            .icon("document-edit")
            .enabled(editable)
            .visible([opensDetail, changes] { return opensDetail() && changes(); }),
        button("zrus", CB_ZRUS, [this] { cancelRow(); })
            .icon("edit-delete")
            .enabled(editable)
            .visible(changes),
        spacer(),
    });
}

// The card's field is read at each use, not here, so a key retyped in the card reaches its rows on
// saving.
SideList& SideList::linked(FieldHandle own, FieldHandle ofCard) {
    links_.push_back({own, [ofCard](const Record& card) { return card.value(ofCard.name()); }});
    return *this;
}

SideList& SideList::linked(FieldHandle own, const Value& value) {
    links_.push_back({own, [value](const Record&) { return value; }});
    return *this;
}

SideList& SideList::editedIn(const QString& className, const Value& extra) {
    detailClass_ = className;
    extra_ = extra;
    return *this;
}

SideList& SideList::captions(const QString& add, const QString& edit, const QString& cancel) {
    find("novy")->setCaption(add);
    find("oprav")->setCaption(edit);
    find("zrus")->setCaption(cancel);
    return *this;
}

// clang-format off
SideList& SideList::whenEmpty(int onEdit, int onCancel) { noRowToEdit_ = onEdit; noRowToCancel_ = onCancel; return *this; }
SideList& SideList::askingToCancel() { asks_ = true; return *this; }
SideList& SideList::guardedBy(RowTest mayChange) { mayChange_ = [test = std::move(mayChange)](const Record& row, bool) { return test(row); }; return *this; }
SideList& SideList::guardedBy(std::function<bool(const Record&, bool)> mayChange) { mayChange_ = std::move(mayChange); return *this; }
SideList& SideList::showingAlso(RowTest isShownOnly) { isShownOnly_ = std::move(isShownOnly); return *this; }
SideList& SideList::linkedOnlyOnCreation() { linkedOnlyOnCreation_ = true; return *this; }
SideList& SideList::changeable(bool allowed) { changeable_ = allowed; return *this; }
SideList& SideList::buttonsEnabled(Live<bool> condition) { buttonsEnabled_ = std::move(condition); return *this; }
// The last child is the button bar, whose last child is the spacer. The action goes before that
// spacer, and several actions keep the order of their calls.
SideList& SideList::withAction(const Layout& action) { children().back()->children().back()->addBefore(action); return *this; }
// clang-format on

SideList& SideList::typedIn(const QStringList& columns) {
    // Typing into a cell bypasses the row dialog, so the change mark is set here; without it
    // isUnsaved() would not notice the edit.
    grid_.writable(columns).jinyprvek([this]() -> Control& {
        return make<TextBox>().validIfModified([this] {
            rows_->update({{row_marks::zmena, true}});
            return true;
        });
    });
    return *this;
}

// Editing

bool SideList::isEditable() const {
    return !isReadOnly() && !window().isReadOnly();
}

bool SideList::hasDetail() const {
    return registry().hasClass(detailClass_);
}

// With no guard set, any existing row may be changed. The comma makes the answer false whatever
// the message returns.
bool SideList::mayChangeRow(int messageForNone, bool cancelling) {
    if (!grid_.hasRow())
        return Chyba("SKCISL", messageForNone), false;
    return !mayChange_ || mayChange_(rows_->record(), cancelling);
}

void SideList::openDetail(bool isNew) {
    grid_.setFocus();
    if (!hasDetail() || (!isNew && !mayChangeRow(noRowToEdit_, false)))
        return;
    // The alias leads the dialog to this same working copy, so what it saves appears in the grid
    // and not yet in the table.
    const auto dialog = window().createDetailByName("detail", detailClass_, {rows_.soubali(), isNew, extra_});
    if (!dialog)
        return;
    // A new row gets the card's key before the dialog is shown, so the dialog's checks can already
    // see it.
    if (isNew)
        dialog->record().set(linksOf(window().record()));
    dialog->setReadOnly(!isEditable());
    dialog->show();
}

// Both marks are needed: the first hides the row from the grid, the second makes the list count as
// unsaved.
void SideList::cancelRow() {
    grid_.setFocus();
    if (mayChangeRow(noRowToCancel_, true) && (!asks_ || Chyba("SYSTEM", 11)))
        rows_->update({{row_marks::zruseno, true}, {row_marks::zmena, true}});
}

// The key and number that the record brought are replaced. With three rows in the copy it gets -4,
// which takesKeyOnSave() reads as not stored yet.
void SideList::addRow(Record row) {
    row.set(linksOf(window().record())).set(row_marks::zmena, true);
    rows_->insert(row.set(listrow::nrrec, -(rows_->rowCount() + 1)));
}

std::vector<Record> SideList::storedRowsOf(const Value& card) const {
    // The range is set on a clone, so that table_ stays as load() and save() need it.
    Cursor stored = table_.clone();
    stored.setRange({card});
    return stored.all().records();
}

// Loading and saving

Changes SideList::linksOf(const Record& card) const {
    Changes changes;
    for (const Link& link : links_)
        changes.push_back(Change::named(link.own.name(), link.value(card)));
    return changes;
}

// The key pieces follow the order of the linked() calls, which must therefore match the start of
// the table's order. Any unsaved rows are dropped with the old copy.
void SideList::load(const Record& card, bool isStored) {
    KeyPieces key;
    for (const Link& link : links_)
        key.emplace_back(link.value(card));
    *rows_ = isStored ? MkDoc(table_, table_.order().tag, key) : MkDoc(table_, table_.order());
    // The copy has just been replaced, so its order and the test hiding cancelled rows are set
    // anew.
    rows_->orderBy(table_.order()).setTest(isLive).top();
}

void SideList::save(const Record& card) {
    const Changes links = linksOf(card);
    // A second cursor walks the rows, which leaves the grid's position alone.
    Cursor copy = rows_->openAgain();
    for (const Record& row : copy.all()) {
        if (!takesKeyOnSave(row))
            continue;
        // If the card's key changed from A to B, a row under A is rewritten and marked, while one
        // already under B is left untouched. Repeating this after a rollback therefore does no
        // harm.
        if (Record linked = Record(row).set(links); linked != row)
            copy.update(linked.set(row_marks::zmena, true));
    }
    // Which rows failed, and why, is told as soon as the card's transaction has been rolled back; this names
    // the list, since the rows of several lists of a card may carry the same code.
    if (!SaveDoc(copy, table_).ok()) {
        const Scope lent{{"seznam", title()}};
        throw Refusal("XXCISL", 102);
    }
}

// With linkedOnlyOnCreation(), row -4 takes the card's key and row 17 keeps the one it has.
bool SideList::takesKeyOnSave(const Record& row) const {
    if (isShownOnly_ && isShownOnly_(row))
        return false;
    // A row not stored yet has the provisional row number that the working copy gave it.
    return !linkedOnlyOnCreation_ || row[listrow::nrrec] <= 0;
}

// The nearest captioned control above the list gives the name, without its hot key sign: "\<Rows"
// becomes "Rows". Failing that, the view's code serves.
QString SideList::title() const {
    for (const Control* above = parent(); above; above = above->parent()) {
        if (!above->caption().isEmpty())
            return QString(above->caption()).remove(QStringLiteral("\\<"));
    }
    return grid_.viewCode().soubor;
}

bool SideList::isUnsaved() const {
    return rows_->openAgain().locate([](const Record& row) { return row[row_marks::zmena]; });
}

} // namespace tavelorn
