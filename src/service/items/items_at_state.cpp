/*
 * Shows the items of one document in a list and lets the user add, edit and cancel them in working
 * copies. Construction creates those copies when there is a unit, readDocument() fills them, and
 * the buttons then work on the cursor that the list stands over. New and edited lines go through
 * openItem() to a single item window kept under the name "polobj". On closing, the copies are
 * searched for changed rows to decide whether to ask the user.
 */
#include "service/items/items_at_state.h"

#include "core/messages.h"
#include "documents/framework/class_choice.h"
#include "documents/framework/document_opening.h"
#include "documents/framework/item_operations.h"
#include "handles/row_marks.h"
#include "handles/skpzhb.h"
#include "ui/grids/maingrid.h"

namespace tavelorn {
namespace {

constexpr Color red{255, 0, 0}, blue{0, 0, 255};

} // namespace

ItemsAtState::ItemsAtState(const QString& name, const DocumentNumber& doklad, const QString& itemStem)
    : basemodul(name, doklad.module(), doklad.unit()), aktdokl_(doklad), itemStem_(itemStem) {
    // Without a unit document_ stays null. The button methods use it unchecked, which holds
    // because itemsGroup() makes the buttons only when document_ exists.
    if (hasUnit()) {
        document_ = std::make_unique<EditedDocument>(unit(), ItemKind::Request);
        document_->keepsTotals = false;
        document_->newCopies();
        document_->keepHeaderIn(record());
    }
    // The serial numbers of a request item are measured against its whole quantity, not the permitted one.
    property({"nutnozadatsc", [] { return Value(true); }, nullptr});
    property({"editace", [] { return Value(true); }, nullptr});
    property({"aktdokl", [this] { return Value(aktdokl_); }, nullptr});
    method("konecclick", [this] { return konecclick(); });
}

Layout ItemsAtState::itemsGroup(Layout more) {
    if (!document_)
        return Group{" Položky "};
    maingrid& list = listGrid("polozky", {"XX", "PZHB", "01"}).over(document_->items()).hlklic("");
    list.baseColor([](const Record& row) -> std::optional<Color> {
        // The first match decides, so a "NE" row with skstr set is red, not blue.
        if (row[skpzhb::typ] == u"NE")
            return red;
        if (row[skpzhb::skstr])
            return blue;
        return std::nullopt;
    });
    list.lines(10).activated([this] { edituj(); });
    return Group{" Položky ", Layout(list.stretch(1)),
                 Row{button("vloz", "\\<Vlož", [this] { vloz(); }),
                     button("edituj", "\\<Edituj", [this] { edituj(); }),
                     button("zrus", "\\<Zruš", [this] { zrus(); }), std::move(more), spacer()}};
}

bool ItemsAtState::readDocument() {
    if (!document_ || !hasHeaders() || !headers().seek(aktdokl_))
        return false;
    if (!readForEditing(*document_, aktdokl_, publicName()))
        return false;
    setModal(true);
    return true;
}

void ItemsAtState::activated(bool /*firstTime*/) {
    if (const auto item = detail<Window>("polobj"); item && !item->isClosed())
        item->show();
}

void ItemsAtState::openItem(const QString& key) {
    // One item window at a time: while one is open it is brought forward and the requested key is
    // dropped.
    if (const auto open = detail<Window>("polobj"); open && !open->isClosed()) {
        open->show();
        return;
    }
    const QString className = itemWindowClass(*document_, itemClassStem(*document_, itemStem_));
    if (const auto window = createDetailByName("polobj", className, {document_->typpol(), key, false}))
        window->show();
}

void ItemsAtState::vloz() {
    if (mayAddItem(*document_))
        openItem({});
}

void ItemsAtState::edituj() {
    Cursor& items = document_->items();
    if (items.atEnd()) {
        Chyba("POLOZKY", 44);
        return;
    }
    openItem(items.record().padded(skpzhb::cislopz));
}

void ItemsAtState::zrus() {
    tavelorn::delpol(*document_);
    refresh();
    if (Control* items = find("polozky"))
        items->setFocus();
}

bool ItemsAtState::linesChanged(const std::function<bool(const Record&)>& untouched) {
    Cursor copy = document_->items().clone();
    // Searching a clone leaves the list's own cursor where it is, and clearing the test brings in
    // rows that a filter would hide, such as cancelled ones.
    copy.setTest({});
    return copy.locate(
        [&](const Record& row) { return row[row_marks::zmena] && !(untouched && untouched(row)); });
}

bool ItemsAtState::wouldLose() {
    return linesChanged();
}

bool ItemsAtState::canClose() {
    // Both cases must be settled before wouldLose(), which reads the items through document_ and
    // would fail on null.
    if (provedeno_ || !document_)
        return true;
    return !wouldLose() || askToLeave();
}

} // namespace tavelorn
