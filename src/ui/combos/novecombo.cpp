#include "ui/combos/novecombo.h"

#include "core/look_ups/value_lists.h"

#include <QScopedValueRollback>

namespace tavelorn {
namespace {

/// A long list begins this many rows above the typed code, so that it is never read from its top.
constexpr int rowsAbove = 200;

} // namespace

novecombo::novecombo() {
    editable().clearable();
}

// clang-format off
novecombo& novecombo::predpona(Live<QString> keyStart) { predpona_ = std::move(keyStart); return *this; }
novecombo& novecombo::isupper() { isupper_ = true; upper(); return *this; }
novecombo& novecombo::iprazdne(bool allowed) { iprazdne_ = allowed; return *this; }
// clang-format on

QString novecombo::code() const {
    return isupper_ ? tavelorn::upper(value().text()) : value().text();
}

std::optional<Record> novecombo::chosenRow() const {
    if (const Item* picked = pickedItem())
        return picked->record;
    // Blanks sort first, so of the keys that begin with the code, its own comes first.
    Cursor rows = list_.rows();
    const QString key = predpona_.get() + code();
    if (!rows.seek(Prefix{key}))
        return std::nullopt;
    const bool isWhole = rows.evaluate(list_.fields.at(boundColumn())) == Value(code()) ||
                         rows.evaluate(rows.key()->formula()) == Value(key);
    return isWhole ? std::optional(rows.record()) : std::nullopt;
}

/// A code is typed by its beginning: the first row that may be chosen whose key begins with what is typed, in
/// the order of the tag, is taken, and the box then holds that row's whole code. A code of its own comes before
/// the longer ones, since blanks sort first.
Verdict novecombo::check() {
    if (iprazdne_ && value().isEmpty())
        return true;
    if (pickedItem())
        return true;
    if (const std::optional<Value> whole = firstCodeBeginningWithText()) {
        if (value() != *whole)
            setValue(*whole);
        return true;
    }
    const QScopedValueRollback narrowing(narrowedTo_, vratklic(predpona_.get() + code().trimmed()));
    dropDown();
    return false;
}

/// An empty text begins every key, yet it is no code.
std::optional<Value> novecombo::firstCodeBeginningWithText() const {
    if (code().trimmed().isEmpty())
        return std::nullopt;
    Cursor rows = list_.rows();
    if (!rows.seek(Prefix{predpona_.get() + code()}))
        return std::nullopt;
    const Value whole = rows.evaluate(list_.fields.at(boundColumn()));
    return whole.is(ValueType::Text) ? Value(whole.as<QString>()) : whole; // as the list gives it
}

QString novecombo::vratklic(const QString& key) const {
    Cursor rows = list_.rows();
    rows.seekNearest(Prefix{key});
    return RetKey(key, rows, rows.key()->formula());
}

/// A list opened on what the user has typed is narrowed to it, whether it was open while the code was typed
/// or opened after; one opened on a value chosen or loaded shows the rows around it.
Cursor novecombo::listedRows() const {
    const QString start = predpona_.get();
    QString narrowed = narrowedTo_;
    if (narrowed.isEmpty() && !typed_.isEmpty() && typed_ == code())
        narrowed = narrowing();
    const QString prefix = narrowed.size() > start.size() ? narrowed : start;
    Cursor rows = list_.listed(prefix);
    if (!list_.order.isEmpty() || rows.order().direction == Direction::Descending)
        return rows;
    rows.seekNearest(Prefix{start + code()});
    if (rows.skip(-rowsAbove)) {
        const KeyRange fromHere{.from = rows.key()->of(rows.record())};
        rows.setKeyRange(prefix.isEmpty() ? fromHere
                                          : rows.key()->range({Prefix{prefix}}).intersected(fromHere));
    }
    return rows;
}

void novecombo::onDropDown() {
    items(Items::of(listedRows(), list_.fields));
}

/// The list narrows letter by letter to the codes that begin with what is typed, or, for a beginning that no
/// code has, to those that share the most of it, as the list of a refused code does.
void novecombo::onTyped() {
    typed_ = code();
    if (isDroppedDown())
        onDropDown();
}

QString novecombo::narrowing() const {
    const QString sought = predpona_.get() + code().trimmed();
    Cursor rows = list_.rows();
    return rows.seek(Prefix{sought}) ? sought : vratklic(sought);
}

void novecombo::onEnter() {
    ComboBox::onEnter();
    typed_.clear();
}

/// The row of the typed code is among the first ones, if it is anywhere.
int novecombo::indexToHighlight() const {
    for (int index = 0; index <= 2 * rowsAbove && items().has(index); ++index) {
        if (items()[index].shown(boundColumn()).text.startsWith(code(), Qt::CaseInsensitive))
            return index;
    }
    return -1;
}

} // namespace tavelorn
