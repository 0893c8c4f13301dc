/*
 * Lets the user choose the columns by which a summary is grouped and those it sums, and opens the
 * summary window with the result. Candidates live in sortable and summable, the chosen ones as
 * copies in triddle_ and sumdle_; a candidate's chosen mark must agree with its copy's presence.
 * Most handlers change these vectors first and then call showLists, which rebuilds the controls
 * from them. Grouping columns can also be dragged in their list, so handlers that depend on their
 * order call takeMovedOrder first. Templates store and restore a choice by column codes.
 */
#include "output/summaries/summary_definition.h"

#include "core/messages.h"
#include "platform/forms/desktop.h"
#include "platform/forms/lists/combo_box.h"
#include "platform/forms/lists/list_box.h"
#include "platform/values/czech.h"
#include "ui/windows/captions.h"

namespace tavelorn {
namespace {

/// A row of a list is the caption (and width) with the index of its entry, which the rows keep when moved.
constexpr int groupingIndexCell = 2;

// Code and formula must both match. Gives null when the candidates, which may be narrowed to the
// shown columns, do not include the chosen one.
SummaryColumn* candidateOf(std::vector<SummaryColumn>& candidates, const SummaryColumn& chosen) {
    const auto found = std::ranges::find_if(candidates, [&chosen](const SummaryColumn& candidate) {
        return candidate.code == chosen.code && candidate.formula == chosen.formula;
    });
    return found == candidates.end() ? nullptr : &*found;
}

void release(std::vector<SummaryColumn>& candidates, const SummaryColumn& chosen) {
    if (SummaryColumn* candidate = candidateOf(candidates, chosen))
        candidate->chosen = false;
}

// A chosen candidate stays in the list in parentheses, so that a row's index is also its index in
// the vector.
Items candidateItems(const std::vector<SummaryColumn>& candidates) {
    Items items;
    for (const SummaryColumn& candidate : candidates)
        items.add({Value(candidate.chosen ? "(" + candidate.caption + ")" : candidate.caption)});
    return items;
}

} // namespace

// The last four names say which members of the main window receive the results; handBack passes
// over an empty one.
SummaryDefinition::SummaryDefinition(QString view, QString base, QString related1, QString related2,
                                     QString keyName, QString sumName, QString levelName, QString listName)
    : sestsouhrn({.view = std::move(view).trimmed(),
                  .source = std::move(base),
                  .firstRelated = std::move(related1),
                  .secondRelated = std::move(related2),
                  .sortKeyTarget = std::move(keyName),
                  .summedFieldsTarget = std::move(sumName),
                  .detailLevelTarget = std::move(levelName),
                  .columnsTarget = std::move(listName)}) {}

Layout SummaryDefinition::layout() {
    return Column{
        groupingLists(),
        sumLists(),
        Form{{"Úroveň rozlišení", field<Spinner>("rozlisuj", rozliseni).range(0, 0).width(5), spacer()}},
        templateRow(),
        Buttons{spacer(), button("proved", "\\<Proveď", [this] { proved(); }).asDefault(),
                button("konec", CB_ZAVRI, [this] { hide(); }).asCancel()},
    };
}

// The third cell of a "triddle" row has no width and carries the column's index in triddle_. It
// travels with the row when the user drags it, which is how the new order is found.
Layout SummaryDefinition::groupingLists() {
    return Group{
        "Výběr setřídit dle",
        field<CheckBox>("Check1", onlyShownGrouping_).caption("Pouze zobrazené položky").changed([this] {
            fillGrouping();
            showLists();
        }),
        Row{
            field<ListBox>("tridvyber").columns({{"", 30}}).lines(8).activated([this] { tridplus(); }),
            Column{button("tridplus", "Přidat", [this] { tridplus(); }),
                   button("tridminus", "Odebrat", [this] { tridminus(); }),
                   button("tridnic", "Odebrat vše", [this] { tridnic(); }), spacer()},
            field<ListBox>("triddle")
                .columns({{"", 24}, {"", 4}, {"", 0}})
                .boundColumn(groupingIndexCell)
                .movable()
                .lines(8)
                .activated([this] { tridminus(); }),
        },
    };
}

Layout SummaryDefinition::sumLists() {
    return Group{
        "Sečíst položky",
        field<CheckBox>("Check2", onlyShownSums_).caption("Pouze zobrazené položky").changed([this] {
            fillSums();
            showLists();
        }),
        Row{
            field<ListBox>("sumvyber").columns({{"", 30}}).lines(6).activated([this] { sumplus(); }),
            Column{button("sumplus", "Přidat", [this] { sumplus(); }),
                   button("sumvse", "Přidat vše", [this] { sumvse(); }),
                   button("summinus", "Odebrat", [this] { summinus(); }),
                   button("sumnic", "Odebrat vše", [this] { sumnic(); })},
            field<ListBox>("sumdle").columns({{"", 28}}).lines(6).activated([this] { summinus(); }),
        },
    };
}

Layout SummaryDefinition::templateRow() {
    return Form{
        {"Předloha souhrnu",
         field<ComboBox>("vzory", vzor_).items([this] { return Items(vzory_); }).width(30).changed([this] {
             loadTemplate();
         })},
        {"", field<TextBox>("vzjmeno", vzjmeno_).length(100).width(30),
         button("vzpridej", "Přidat předlohu", [this] { vzpridej(); }).enabled([this] {
             return !vzjmeno_.trimmed().isEmpty();
         }),
         button("vzuloz", "Uložit předlohu", [this] { vzuloz(); }).enabled([this] { return mayResave_; })},
    };
}

bool SummaryDefinition::init() {
    sestsouhrn::init();
    // sumOrder_ keeps the view's own order of the numeric columns, which sorting by caption would
    // lose; sumvse adds them in it.
    sumOrder_.clear();
    for (const SummaryColumn& column : viewColumns(false)) {
        if (column.type == ValueType::Number)
            sumOrder_.push_back(column.formula);
    }
    vzory_ = summary_templates::names(reportCode());
    showLists();
    return true;
}

// Templates are filed under this code. It is empty when the main window has no such member.
QString SummaryDefinition::reportCode() {
    return mainOfSet().member("sestkod").value_or(Value(QString())).text().trimmed();
}

void SummaryDefinition::handBack(const QString& member, const Value& value) {
    if (!member.isEmpty())
        mainOfSet().setMember(member, value);
}

// The lists

void SummaryDefinition::fillGrouping() {
    sortable = viewColumns(onlyShownGrouping_);
    sortByCaption(sortable);
}

void SummaryDefinition::fillSums() {
    summable.clear();
    sumOrder_.clear();
    for (SummaryColumn& column : viewColumns(onlyShownSums_)) {
        if (column.type != ValueType::Number)
            continue;
        // The formula is copied before the next line moves the column away.
        sumOrder_.push_back(column.formula);
        summable.push_back(std::move(column));
    }
    sortByCaption(summable);
}

// Puts new items into the lists while keeping each list's current row as near as it can.
void SummaryDefinition::showLists() {
    const auto keep = [this](const char* name, Items items) {
        ListBox& list = control<ListBox>(name);
        // Read before the items are replaced. When the last of three rows is removed, the current
        // index 2 is clamped to 1; a list that had no current row gets its first.
        const int current = list.currentIndex();
        const int count = items.count();
        list.items(std::move(items));
        if (count > 0)
            list.setCurrentIndex(std::clamp(current, 0, count - 1));
    };
    keep("tridvyber", candidateItems(sortable));
    keep("sumvyber", candidateItems(summable));
    Items grouping;
    // The index cells are numbered afresh, so that they match triddle_ again.
    for (int index = 0; index < std::ssize(triddle_); ++index)
        grouping.add({Value(triddle_[index].caption), Value(QString::number(triddle_[index].width)),
                      Value(Decimal(index))});
    keep("triddle", std::move(grouping));
    Items summed;
    for (const SummaryColumn& column : sumdle_)
        summed.add({Value(column.caption)});
    keep("sumdle", std::move(summed));
    refresh();
}

/// The user may have dragged the grouping columns into another order.
void SummaryDefinition::takeMovedOrder() {
    // Rows shown as B, A with index cells 1 and 0 reorder triddle_ from A, B to B, A.
    const Items& items = control<ListBox>("triddle").items();
    std::vector<SummaryColumn> ordered;
    for (int index = 0; index < items.count(); ++index)
        ordered.push_back(triddle_[items[index].cell(groupingIndexCell).as<int>()]);
    triddle_ = std::move(ordered);
}

// The bound is the sum of the widths of the grouping columns. Each change also sets the level to
// the new bound, so a level picked earlier is lost when a grouping column is added or removed.
void SummaryDefinition::setBound(int bound) {
    bound_ = bound;
    rozliseni = bound;
    Spinner& level = control<Spinner>("rozlisuj");
    level.spinRange(0, bound);
    level.range(0, bound);
}

void SummaryDefinition::tridplus() {
    takeMovedOrder();
    const int index = control<ListBox>("tridvyber").currentIndex();
    // A column already chosen cannot be added again.
    if (index < 0 || sortable[index].chosen)
        return;
    sortable[index].chosen = true;
    SummaryColumn chosen = sortable[index];
    // The mark belongs to the candidate; the copy goes without it.
    chosen.chosen = false;
    triddle_.push_back(chosen);
    setBound(bound_ + chosen.width);
    showLists();
}

void SummaryDefinition::tridminus() {
    // The current index counts rows as they are displayed, so triddle_ must be in that order
    // before it is used.
    takeMovedOrder();
    const int index = control<ListBox>("triddle").currentIndex();
    if (index < 0)
        return;
    // The candidate is released and the width subtracted while the element still exists.
    release(sortable, triddle_[index]);
    setBound(bound_ - triddle_[index].width);
    triddle_.erase(triddle_.begin() + index);
    showLists();
}

void SummaryDefinition::tridnic() {
    triddle_.clear();
    for (SummaryColumn& candidate : sortable)
        candidate.chosen = false;
    setBound(0);
    showLists();
}

// Summed columns do not enter the sort key, so the bound stays as it is.
void SummaryDefinition::sumplus() {
    const int index = control<ListBox>("sumvyber").currentIndex();
    if (index < 0 || summable[index].chosen)
        return;
    summable[index].chosen = true;
    SummaryColumn chosen = summable[index];
    chosen.chosen = false;
    sumdle_.push_back(chosen);
    showLists();
}

// Goes by the view's order, not by captions. Each entry of sumOrder_ takes one candidate not yet
// chosen, so two columns with the same formula are both added, one for each entry.
void SummaryDefinition::sumvse() {
    for (const QString& expression : sumOrder_) {
        for (SummaryColumn& candidate : summable) {
            if (candidate.formula != expression || candidate.chosen)
                continue;
            candidate.chosen = true;
            sumdle_.push_back(candidate);
            sumdle_.back().chosen = false;
            break;
        }
    }
    showLists();
}

void SummaryDefinition::summinus() {
    const int index = control<ListBox>("sumdle").currentIndex();
    if (index < 0)
        return;
    release(summable, sumdle_[index]);
    sumdle_.erase(sumdle_.begin() + index);
    showLists();
}

void SummaryDefinition::sumnic() {
    sumdle_.clear();
    for (SummaryColumn& candidate : summable)
        candidate.chosen = false;
    showLists();
}

// Templates

std::vector<TemplateRow> SummaryDefinition::templateRows() const {
    // The level is repeated on each grouping row, as there is no separate place for it. Only codes
    // are stored; captions, formulas and widths come from the view when the template is loaded.
    std::vector<TemplateRow> rows;
    for (const SummaryColumn& column : triddle_)
        rows.push_back({.grouping = true, .code = column.code, .level = rozliseni});
    for (const SummaryColumn& column : sumdle_)
        rows.push_back({.grouping = false, .code = column.code, .level = 0});
    return rows;
}

void SummaryDefinition::loadTemplate() {
    const QString name = vzor_.trimmed();
    // An unknown or empty name leaves the current choice untouched.
    if (name.isEmpty() || !summary_templates::exists(reportCode(), name))
        return;
    vzjmeno_ = name;
    mayResave_ = true;
    triddle_.clear();
    sumdle_.clear();
    // All marks are cleared along with the chosen lists, so that only the template's columns end
    // up marked.
    for (SummaryColumn& candidate : sortable)
        candidate.chosen = false;
    for (SummaryColumn& candidate : summable)
        candidate.chosen = false;
    setBound(0);
    int level = 0;
    for (const TemplateRow& row : summary_templates::rows(reportCode(), name)) {
        std::vector<SummaryColumn>& candidates = row.grouping ? sortable : summable;
        // Columns are looked up by code among the candidates offered at this moment.
        const auto found = std::ranges::find(candidates, row.code, &SummaryColumn::code);
        if (found == candidates.end())
            continue; // the view no longer offers it
        found->chosen = true;
        (row.grouping ? triddle_ : sumdle_).push_back(*found);
        if (row.grouping) {
            triddle_.back().chosen = false;
            setBound(bound_ + found->width);
            // Kept aside because setBound overwrites rozliseni with each column added.
            level = row.level;
        } else {
            sumdle_.back().chosen = false;
        }
    }
    // The saved level may exceed the bound when a column is missing. With level 20 saved for
    // widths 10 and 15 and the second column gone, the bound is 10 and so is the level.
    rozliseni = std::clamp(level, 0, bound_);
    showLists();
}

void SummaryDefinition::vzpridej() {
    // The template is to store the order that the user sees.
    takeMovedOrder();
    const QString name = vzjmeno_.trimmed();
    if (name.isEmpty()) {
        Chyba("XXCISL", 1);
        return;
    }
    // Adding refuses a name in use; changing an existing template is left to vzuloz.
    if (summary_templates::exists(reportCode(), name)) {
        Chyba("XXCISL", 2);
        return;
    }
    summary_templates::add(reportCode(), name, templateRows());
    if (!vzory_.contains(name))
        vzory_ << name;
    // The template now holds what the lists show, as if it had been loaded, and the box already shows it.
    vzor_ = name;
    mayResave_ = true;
    refresh();
}

// Stores the current choice over the template picked in the box, under a new name if the user has
// changed it.
void SummaryDefinition::vzuloz() {
    takeMovedOrder();
    const QString name = vzjmeno_.trimmed();
    if (name.isEmpty()) {
        Chyba("XXCISL", 1);
        return;
    }
    const QString chosen = vzor_.trimmed();
    // Keeping the same name is allowed; renaming onto another existing template is refused.
    if (name != chosen && summary_templates::exists(reportCode(), name)) {
        Chyba("XXCISL", 2);
        return;
    }
    summary_templates::replace(reportCode(), chosen, name, templateRows());
    // The new name takes the old one's place in the list, or goes to its end if the old one is not
    // there.
    if (const qsizetype index = vzory_.indexOf(chosen); index >= 0)
        vzory_[index] = name;
    else
        vzory_ << name;
    vzor_ = name;
    refresh();
}

// Carrying it out

void SummaryDefinition::proved() {
    takeMovedOrder();
    // Each refusal shows its message and leaves the window open with the choice intact.
    if (triddle_.empty()) {
        Chyba("SYSEST", 15);
        return;
    }
    if (sumdle_.empty()) {
        Chyba("SYSEST", 16);
        return;
    }
    if (rozliseni <= 0) {
        Chyba("SYSEST", 17);
        return;
    }
    idxvyraz = keyExpression(triddle_);
    sumpole = summedList(sumdle_);
    // The results are set on the main window before the summary window is created as its detail.
    handBack(call.sortKeyTarget, Value(idxvyraz));
    handBack(call.detailLevelTarget, Value(Decimal(rozliseni)));
    handBack(call.columnsTarget, Value(columnListArray(columnList(triddle_, sumdle_))));
    handBack(call.summedFieldsTarget, Value(sumpole));
    hide();
    std::shared_ptr<Window> summary;
    {
        const BusyCursor busy;
        // An earlier summary is closed first, so that the new one can take the name "souhrnobj".
        // The busy cursor lasts until the new window has been created and ends before it is shown.
        if (const auto earlier = mainOfSet().detail("souhrnobj"))
            earlier->close();
        summary = mainOfSet().createDetailByName("souhrnobj", "zobrsouhrn");
    }
    if (summary)
        summary->show();
}

} // namespace tavelorn
