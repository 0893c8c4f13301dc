/*
 * Loads a document's unit, header and a working copy of its items during init(), and gives derived
 * windows the common header fields and the write-back. unit(), header() and items() read what
 * init() fills, so they hold only after it has returned true.
 */
#include "workflow/actions/items/item_list_window.h"

#include "core/writes/working_copy.h"
#include "documents/saving/save_document.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "platform/forms/forms.h"

namespace tavelorn {

ItemListWindow::ItemListWindow(const QString& caption, const DocumentNumber& doklad)
    : mainform(caption), doklad_(doklad) {}

bool ItemListWindow::init() {
    unit_ = Unit::of(session().firm(), doklad_);
    if (!unit_)
        return false;
    Cursor headers = unit_->open(sypohb::table, "doklad");
    if (!headers.seek(doklad_))
        return false;
    header_ = headers.record();
    items_ = MkDoc(unit_->open(skpzhb::table), "cislopz", {doklad_});
    setModal(true);
    return true;
}

Layout ItemListWindow::headerFields(bool withNumber) {
    // Each field reads its value through a lambda, because the layout is built before init() has
    // filled header_.
    return Form{
        {"Partner", computed("nazev", [this] { return header_[sypohb::nazev]; }).width(40)},
        {"Zařízení", computed("popsest", [this] { return header_[sypohb::popsest]; }).width(40)},
        {"S/N", computed("vcislo", [this] { return header_[sypohb::vcislo]; }).width(20), "ID dokladu",
         computed("doklad", [this] { return doklad_.text(); }).width(14).visible(withNumber)},
    };
}

void ItemListWindow::writeBack() {
    SaveDoc(*unit_, doklad_, {*items_});
    close(true);
}

} // namespace tavelorn
