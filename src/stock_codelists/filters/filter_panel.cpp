/*
 * Shows a grid of prepared filter rows and turns those the user has filled in into one condition
 * for a list. The rows are copied from the stored definitions into a scratch table, so edits in
 * the grid stay in that copy. An accepted edit may run the row's hook and then asks the owner to
 * requery through the options; condition() builds the formula from the rows as they stand, with
 * the values bound under names and not written into its text.
 */
#include "stock_codelists/filters/filter_panel.h"

#include "codelists/filters/typed_values.h"
#include "codelists/lists/sycisl.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "handles/sycifi.h"
#include "handles/sypole.h"
#include "platform/forms/forms.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"

namespace tavelorn {
namespace {

// These names must match the columns made in emptyRows, through which all the code below reads and
// writes the rows.
constexpr Field<bool> dle("dle");
constexpr Field<QString> pole("pole");
constexpr Field<QString> popis("popis");
constexpr Field<QString> vazba("vazba");
constexpr Field<QString> hodnota("hodnota");
constexpr Field<bool> opak("opak");
constexpr Field<QString> typ("typ");
constexpr Field<QString> funkce("funkce");
constexpr Field<QString> reshodn("reshodn");

/// How many values one membership test is given; longer lists are split into several joined by OR.
constexpr int valuesPerTest = 20;

/// The comparisons that a kind may name; a kind comes from data, and only these may enter a formula.
const QStringList operators{"=", "==", "<>", "#", "!=", "<", "<=", ">", ">="};

Cursor emptyRows() {
    const auto field = &FieldDefinition::parse;
    return makeScratchTable({field("DLE", "L"), field("POLE", "C 50"), field("POPIS", "C 50"),
                             field("VAZBA", "C 10"), field("HODNOTA", "C 200"), field("OPAK", "L"),
                             field("TYP", "C 1"), field("FUNKCE", "C 100"), field("SKUPINA", "C 10"),
                             field("RESHODN", "C 200")});
}

Cursor loadedRows(const QString& key) {
    Cursor rows = emptyRows();
    Cursor definitions = openTable(sycifi::table, "FILTR");
    for (const Record& row : definitions.startingWith(key)) {
        // The search goes by the beginning of the key, so looking for AB would also bring the rows
        // of ABC; this comparison drops them.
        if (row[sycifi::soubor].trimmed() != key)
            continue;
        rows.insert({{dle, row[sycifi::dle] != 0},
                     {pole, row[sycifi::pole]},
                     {popis, row[sycifi::popis]},
                     {vazba, row[sycifi::vazba]},
                     {hodnota, row[sycifi::hodnota]},
                     {reshodn, row[sycifi::hodnota]},
                     {opak, row[sycifi::opak] != 0},
                     {typ, upper(row[sycifi::typ])},
                     {funkce, row[sycifi::funkce]},
                     {Field<QString>("skupina"), row[sycifi::skupina]}});
    }
    rows.top();
    return rows;
}

QStringList kindsOfComparison() {
    QStringList kinds;
    for (const Record& row : openTable(sypole::table, "POLEKOD").startingWith("SESTTYPY"))
        kinds << row[sypole::kod].trimmed();
    return kinds;
}

/// One term of a row; its values join the formula's bound values under names of its own.
struct TermBuilder {
    QString text;
    std::vector<std::pair<QString, Value>> values;
    int counter = 0;

    QString bind(const Value& value) {
        // One builder serves all rows of a condition, so the counter runs on from term to term and
        // no two values share a name.
        const QString name = QString("reg_filtr%1").arg(++counter);
        values.emplace_back(name, value);
        return name;
    }
};

Value typed(const QString& type, const QString& text) {
    const Value value = typedValue(type, text);
    return type == u"U" ? Value(upper(value.text())) : value;
}

QString termOf(const Record& row, TermBuilder& builder) {
    const QString field = "(" + row[pole].trimmed() + ")";
    const QString type = row[typ].trimmed(), kind = row[vazba].trimmed(), value = row[hodnota].trimmed();
    QString term;
    if (kind == QLatin1String(rangeKind)) {
        // The text splits at the first comma: 10,20 gives the bounds 10 and 20. Without a comma
        // the whole text is the upper bound, and the lower one is made from an empty text.
        const qsizetype comma = value.indexOf(u',');
        const QString lower = builder.bind(typed(type, comma < 0 ? QString() : value.left(comma)));
        const QString upperBound = builder.bind(typed(type, comma < 0 ? value : value.mid(comma + 1)));
        term = "BETWEEN(" + field + ", " + lower + ", " + upperBound + ")";
    } else if (kind == QLatin1String(listKind)) {
        QStringList tests, names;
        const QStringList items = value.split(u',');
        for (qsizetype index = 0; index < items.size(); ++index) {
            names << builder.bind(typed(type, items[index].trimmed()));
            // A group is closed when it is full or the list ends: 45 values make three tests, of
            // 20, 20 and 5. The brackets around the joined tests keep the OR together when other
            // terms are added with AND.
            if (names.size() == valuesPerTest || index + 1 == items.size()) {
                tests << "INLIST(" + field + ", " + names.join(", ") + ")";
                names.clear();
            }
        }
        term = "(" + tests.join(" .OR. ") + ")";
    } else if (kind == QLatin1String(containsKind)) {
        term = builder.bind(typed(type, value)) + " $ " + field;
    } else if (operators.contains(kind)) {
        // The kind goes into the formula as text, unlike the value, which is why it must first be
        // found among the operators.
        term = field + " " + kind + " " + builder.bind(typed(type, value));
    } else {
        throw Error(QString("Řádek výběru „%1“ má neznámý typ výběru „%2“.").arg(row[popis].trimmed(), kind));
    }
    return row[opak] ? "!(" + term + ")" : term;
}

} // namespace

int filterRefusal(const QString& type, const QString& kind, const QString& value) {
    // Every value is bound in the condition (see termOf), so a text may hold quotes.
    return value.trimmed().isEmpty() ? 0 : refusalOf(type, kind, value, ValuesGo::Bound);
}

FilterPanel::FilterPanel(Options options)
    : options_(std::move(options)), rows_(loadedRows(options_.key)), kinds_(kindsOfComparison()) {}

bool FilterPanel::mayChange() const {
    return !options_.switchable || rows_[dle];
}

Layout FilterPanel::layout() {
    // Switching a row on or off requeries at once, without calling the row's hook.
    auto& active = make<CheckBox>().valid([this] {
        options_.requery();
        return true;
    });
    auto& kind = make<ComboBox>().items(kinds_).when([this] { return mayChange(); });
    kind.valid([this, &kind] {
        changed(kind, true);
        return true;
    });
    auto& value = make<TextBox>().when([this] { return mayChange(); });
    value.valid([this, &value] { return valueLeft(value); });
    // Rows of type U get a box of their own that types in capitals, matching the upper-casing of
    // their values in typed().
    auto& capitals = make<TextBox>().upper().when([this] { return mayChange(); });
    capitals.valid([this, &capitals] { return valueLeft(capitals); });
    auto& negated = make<CheckBox>().when([this] { return mayChange(); });
    negated.valid([this, &negated] {
        changed(negated, true);
        return true;
    });

    std::vector<GridColumn> columns;
    if (options_.switchable)
        columns.push_back(column("Aktivace", "DLE").editable(active));
    columns.push_back(column("Položka výběru", "POPIS").width(20));
    columns.push_back(column("Typ výběru", "VAZBA").width(7).editable(kind));
    columns.push_back(
        column("Hodnota", "HODNOTA")
            .width(20)
            .stretched()
            .editableWhere([](const Record& row) { return row[typ].trimmed() == u"U"; }, capitals)
            .editable(value));
    columns.push_back(column("Opak", "OPAK").width(4).editable(negated));
    return Column{grid("filtr").over(rows_).columns(std::move(columns)).lines(5),
                  field("reset", resetsValues_).caption("Reset při aktivaci")};
}

/// Only the values go back to those loaded; what the user switched on, chose and negated stays.
void FilterPanel::resetOnActivation() {
    if (!resetsValues_)
        return;
    Cursor rows = rows_.clone();
    for (rows.top(); !rows.atEnd(); rows.next())
        rows.modify([](Record& row) { row.set(hodnota, row[reshodn]); });
    rows_.top();
}

Verdict FilterPanel::valueLeft(const Control& cell) {
    const QString value = rows_[hodnota];
    if (const int refusal = filterRefusal(rows_[typ].trimmed(), rows_[vazba].trimmed(), value)) {
        Chyba("SYSEST", refusal);
        return false;
    }
    // Clearing a value still requeries, because the row drops out of the condition, but it does
    // not call the hook.
    changed(cell, !value.trimmed().isEmpty());
    return true;
}

void FilterPanel::changed(const Control& cell, bool callsHook) {
    if (!cell.isModified())
        return;
    // The hook runs before the requery, so whatever it changes in the rows is already in the
    // condition used there.
    if (const QString hook = rows_[funkce].trimmed(); callsHook && !hook.isEmpty())
        registry().call(hook, {options_.windowName()});
    options_.requery();
}

Formula FilterPanel::condition(const Formula& base) const {
    TermBuilder builder;
    QStringList terms;
    // The walk uses a clone so that rows_ stays on its current row, which mayChange and valueLeft
    // read.
    Cursor rows = rows_.clone();
    for (const Record& row : rows.all()) {
        if ((options_.switchable && !row[dle]) || row[hodnota].trimmed().isEmpty())
            continue;
        terms << termOf(row, builder);
    }
    // With no active row holding a value the base goes back unchanged, as an empty text would make
    // no formula.
    if (terms.isEmpty())
        return base;
    // Two filled rows give a text such as (A) = reg_filtr1 .AND. (B) > reg_filtr2; the loop then
    // supplies the values for those names.
    Formula panel(terms.join(" .AND. "));
    for (const auto& [name, value] : builder.values)
        panel = panel.with(name, value);
    return bothOf(panel, base);
}

void FilterPanel::firstActivation() {
    // Only the first row's hook is called here, and none at all when the panel has no rows.
    rows_.top();
    if (const QString hook = rows_.atEnd() ? QString() : rows_[funkce].trimmed(); !hook.isEmpty())
        registry().call(hook, {options_.windowName()});
}

} // namespace tavelorn
