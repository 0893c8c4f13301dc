/*
 * Shows the properties defined for one code list with their values and lets the user change them
 * through a combo below the list. Loading fills two maps of value codes by property: vlhodnoty_,
 * which choose and copyValuesOf change, and loaded_, a snapshot that tells whether anything is
 * unsaved. The list box row is an index into properties_, so both must be filled in the same
 * order. Saving uses the cislkod_ read at load time, so nactijine has to run before ulozjine or
 * copyValuesOf.
 */
#include "codelists/properties/vlastnosti.h"

#include "codelists/editors/baseedit.h"
#include "handles/sypres.h"
#include "handles/syprop.h"
#include "handles/sypval.h"
#include "ui/combos/code_combos.h"

namespace tavelorn {
namespace {

/// As wide as the firm keeps its stock codes, so that two long codes alike at the start keep values apart.
int keyWidth() {
    return openTable(sypres::table).newRecord().definition(sypres::klic).width;
}
constexpr int valueColumn = 2;

} // namespace

vlastnosti::vlastnosti(Live<QString> cislkod, Field<QString> polklic)
    : Panel(Panel::Column), listCode_(std::move(cislkod)), polklic_(polklic),
      vlastn_(field<ListBox>("vlastn").boundTo(Binding::none())) {
    named("vlastnosti");
    // Reads and writes go through the selected row, so one combo serves every property in the
    // list.
    const Binding chosen{[this] { return Value(current() ? valueOf(*current()) : QString()); },
                         [this](const Value& value) { choose(value.as<QString>()); }};
    // Without a selected property a blank SYPROP row stands in, so the combo still gets a cursor.
    const auto offered = [this] {
        return allowedValues(current() ? *current() : openTable(syprop::table).newRecord());
    };
    add(vlastn_.lines(8).stretch(1));
    add(tavelorn::Row{
        "\\<Hodnota",
        field<maincombo>("vlkod")
            .from(offered, {sypval::vkod, sypval::popis})
            .boundTo(chosen)
            .width(12)
            .enabled([this] { return maySet(); }),
        computed("dtext", [this] { return current() ? describedValue(*current()) : QString(); })
            .width(40)
            .stretch(1),
    });
}

// Loading, saving and copying must cut the key to the same width, or the value rows of a long key
// would not be found again.
QString vlastnosti::keyOf(const Record& card) const {
    return card[polklic_].left(keyWidth());
}

void vlastnosti::nactijine(const Record& card, bool isStored) {
    cislkod_ = listCode_.get();
    properties_.clear();
    vlhodnoty_.clear();
    if (!cislkod_.isEmpty()) {
        // A bare stem also takes the properties of its qualified codes.
        properties_ = openTable(syprop::table, "vlastnost").startingWith(Prefix{cislkod_}).records();
    }
    // A row not yet stored starts with no values, even if SYPRES holds some under its key.
    if (isStored) {
        for (const Record& value : openTable(sypres::table, "vlastnost").startingWith(cislkod_, keyOf(card)))
            vlhodnoty_[value[sypres::vlastn]] = value[sypres::vkod];
    }
    // The snapshot is taken before any copying, so values taken by copyValuesOf count as unsaved.
    loaded_ = vlhodnoty_;
    listProperties();
}

void vlastnosti::listProperties() {
    // Those with the KODY right for the list's place get the code column and sorting by code.
    // Others get a column of width 0 and sorting by description, and so does a panel outside a
    // baseedit with a list.
    const auto* editor = dynamic_cast<const baseedit*>(&window());
    const bool byCode = editor && editor->hasList() && Ispris("KODY", editor->list().place());
    std::ranges::stable_sort(properties_, TextOrder(), [byCode](const Record& property) {
        return property[byCode ? syprop::vlastn : syprop::popis];
    });
    Items items;
    for (const Record& property : properties_)
        items.add({property[syprop::vlastn], property[syprop::popis], describedValue(property)});
    vlastn_.items(std::move(items)).columns({{"Kód", byCode ? 10 : 0}, {"Vlastnost", 30}, {"Hodnota", 30}});
    if (!properties_.empty())
        vlastn_.setCurrentIndex(0);
}

void vlastnosti::ulozjine(const Record& card) {
    Cursor values = openTable(sypres::table, "vlastnost");
    for (const auto& [property, value] : vlhodnoty_) {
        // An existing row is updated even to an empty value, but an empty value gets no new row.
        if (values.seek(cislkod_, keyOf(card), property)) {
            if (values[sypres::vkod] != value)
                values.update({{sypres::vkod, value}});
        } else if (!value.isEmpty()) {
            values.insert({{sypres::cisel, cislkod_},
                           {sypres::klic, keyOf(card)},
                           {sypres::vlastn, property},
                           {sypres::vkod, value}});
        }
    }
}

void vlastnosti::copyValuesOf(const QString& key) {
    for (const Record& value :
         openTable(sypres::table, "vlastnost").startingWith(cislkod_, key.left(keyWidth())))
        vlhodnoty_[value[sypres::vlastn]] = value[sypres::vkod];
    // Rebuilding the list selects its first row, so the user's position is kept here and put back.
    const int current = vlastn_.currentIndex();
    listProperties();
    if (current >= 0 && current < std::ssize(properties_))
        vlastn_.setCurrentIndex(current);
}

const Record* vlastnosti::current() const {
    const int index = vlastn_.currentIndex();
    return index >= 0 && index < std::ssize(properties_) ? &properties_[index] : nullptr;
}

/// A property may borrow the values of another.
Cursor vlastnosti::allowedValues(const Record& property) const {
    Cursor values = openTable(sypval::table, "vlastnost");
    // When vyberci is filled, it replaces the property's own code in the range, and the values
    // offered are those of that other property.
    values.setRange(
        {cislkod_, property[property[syprop::vyberci].isEmpty() ? syprop::vlastn : syprop::vyberci]});
    return values;
}

QString vlastnosti::valueOf(const Record& property) const {
    const auto found = vlhodnoty_.find(property[syprop::vlastn]);
    return found == vlhodnoty_.end() ? QString() : found->second;
}

QString vlastnosti::describedValue(const Record& property) const {
    Cursor values = allowedValues(property);
    values.locate([code = valueOf(property)](const Record& value) { return value[sypval::vkod] == code; });
    return values[sypval::popis];
}

bool vlastnosti::maySet() const {
    if (!current() || window().isReadOnly())
        return false;
    // An empty right leaves the property open to all. Otherwise the stem is split for the test:
    // VKCISL gives VK and CISL, and a qualifier after the sixth character is left out.
    const QString right = (*current())[syprop::pravo];
    return right.isEmpty() || Ispris(right, {cislkod_.left(2), cislkod_.mid(2, 4)});
}

void vlastnosti::choose(const QString& value) {
    if (!current())
        return;
    vlhodnoty_[(*current())[syprop::vlastn]] = value;
    // Changing the one cell keeps the selection, which listProperties would move to the first row.
    vlastn_.items()[vlastn_.currentIndex()].cells[valueColumn] = describedValue(*current());
}

} // namespace tavelorn
