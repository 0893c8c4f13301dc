#include "maintenance/closing/window/filter_window.h"

#include "platform/forms/lists/list_box.h"

namespace tavelorn {

uzavfiltr::uzavfiltr(const ClosingChecklist& checklist, QString typfiltru, QString typfiltru1)
    : detform("Filtr uzávěrky"), checklist_(checklist), typfiltru_(std::move(typfiltru)),
      typfiltru1_(std::move(typfiltru1)) {}

Layout uzavfiltr::layout() {
    const bool accounts = typfiltru_.startsWith("UC");
    ListBox& list = field<ListBox>("filtr").checkable().lines(16).columns({60, 10});
    list.toggled([this](int index) { toggle(index); });
    list.activated([&list] { list.toggle(list.currentIndex()); });
    list_ = &list;
    return Pages{
        Page{"", list,
             Buttons{
                 button("konec", "S\\<končit", [this] { close(); }).asCancel(),
                 button("uloz", "\\<Ulož", [this] { save(); }).asDefault(),
                 button("vybrat", "\\<Vybrat", [this] { markRange(true); }).visible(accounts),
                 button("nevybrat", "\\<Nevybrat", [this] { markRange(false); }).visible(accounts),
             }}
            .named("seznam"),
        Page{"", label([this] {
                     return oznac_ ? "Označení položek" : "Zrušení označení položek";
                 }).named("titul"),
             Form{
                 {"Zpracovat účetní jednotky", field("jedn", jedn_).length(2)},
                 {"Zpracovat čísla účtů", field("lokace", lokace_).length(10)},
             },
             Buttons{
                 button("proved", "\\<Proveď", [this] { apply(); }).asDefault(),
                 button("zpet", "S\\<končit", [this] { showList(); }).asCancel(),
             }}
            .named("oznaceni"),
    }
        .withoutTabs()
        .named("strany");
}

bool uzavfiltr::init() {
    Items items;
    for (const QString& prefix : {typfiltru_, typfiltru1_}) {
        if (prefix.isEmpty())
            continue;
        for (const ClosingChecklist::Row& row : checklist_.rows(prefix)) {
            pole_.push_back({row.key, row.state == "ANO", row.state == "LOCK"});
            Item item{row.description, row.state == "LOCK" ? "uzamčeno" : ""};
            item.checked = pole_.back().marked;
            items.add(std::move(item));
        }
    }
    if (pole_.empty())
        return false;
    list_->items(std::move(items)).setCurrentIndex(0);
    return true;
}

void uzavfiltr::toggle(int index) {
    Entry& entry = pole_.at(index);
    if (entry.locked) {
        list_->items()[index].checked = entry.marked; // a locked row is not the user's to choose
        return;
    }
    entry.marked = list_->items()[index].checked;
}

void uzavfiltr::save() {
    for (const Entry& entry : pole_) {
        if (!entry.locked)
            checklist_.setState(entry.key, entry.marked ? "ANO" : "NE");
    }
    close();
}

void uzavfiltr::markRange(bool mark) {
    oznac_ = mark;
    control<PageFrame>("strany").showPage("oznaceni");
    control("jedn").setFocus();
}

/// Characters 3 and 4 of an account row's key are its unit, 5 to 14 the account.
void uzavfiltr::apply() {
    const QString unit = jedn_.trimmed(), account = lokace_.trimmed();
    for (std::size_t index = 0; index < pole_.size(); ++index) {
        Entry& entry = pole_[index];
        if (entry.locked || !entry.key.mid(2, 2).startsWith(unit) ||
            !entry.key.mid(4, 10).startsWith(account))
            continue;
        entry.marked = oznac_;
        list_->items()[int(index)].checked = oznac_;
    }
    showList();
}

void uzavfiltr::showList() {
    control<PageFrame>("strany").showPage("seznam");
    control("filtr").setFocus();
}

} // namespace tavelorn
