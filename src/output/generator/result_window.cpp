/*
 * Builds the window over a report's result and a second one over the rows behind its current line,
 * both around the same kind of grid. Most actions are steered by text fields of the generator's
 * definition, some holding formulas, which are evaluated with the result's alias selected. The
 * generator is the main member of the set, looked up at each use, and the windows opened from here
 * are made as details of that set. The result window needs its alias open beforehand, while the
 * detail window fills an alias of its own on opening and closes it at the end.
 */
#include "output/generator/result_window.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/context/unit.h"
#include "handles/syfpol.h"
#include "handles/sysest.h"
#include "output/generator/report_data.h"
#include "output/generator/report_generator.h"
#include "platform/forms/desktop.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/query/query.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "platform/values/name.h"
#include "ui/grids/column_buttons.h"
#include "ui/grids/maingrid.h"
#include "ui/windows/captions.h"

namespace tavelorn {
namespace {

// The place at which the rights below are asked for. The BLOK rights hide a button when held,
// whereas ZOBREXP must be held for its button to show.
const RightPlace wholeSystem{.module = "SY"};

// Cuts the code by fixed positions, so "UCKOHB05" gives "UC", "KOHB" and "05". A shorter code
// leaves the later parts short or empty.
ViewCode viewOf(const QString& display) {
    return {.modul = display.left(2), .soubor = display.mid(2, 4), .jednno = display.mid(6, 2)};
}

// Text loses its outer spaces, and a value of another type is turned into its display form, so a
// formula need not return text.
QString textOf(const Value& value) {
    return value.is(ValueType::Text) ? value.text().trimmed() : value.toDisplay();
}

/// A result's grid: the columns of its view, then those that its generator built for fields that it makes at
/// run time.
class ResultGrid : public maingrid {
public:
    explicit ResultGrid(QString alias) : alias_(std::move(alias)) {}

protected:
    // The view's columns come first and win: a built field whose code is already there, in
    // whatever letter case, is not added again. A built column is also dropped when the grid has
    // no source rows or when its field yields no formula on them.
    std::vector<std::pair<ViewColumn, Formula>> resolveColumns() override {
        std::vector<std::pair<ViewColumn, Formula>> resolved = maingrid::resolveColumns();
        const Placeholders names = placeholders();
        for (const BuiltColumn& built : builtColumns(alias_)) {
            const bool listed = std::ranges::any_of(resolved, [&](const auto& column) {
                return column.first.code.compare(built.field, Qt::CaseInsensitive) == 0;
            });
            const ViewColumn column{.code = built.field,
                                    .caption = built.caption,
                                    .formula = built.field,
                                    .mask = built.mask,
                                    .width = built.width,
                                    .shown = true};
            if (!listed && sourceRows())
                if (const auto formula = names.columnFormula(column.formula, *sourceRows()))
                    resolved.emplace_back(column, *formula);
        }
        return resolved;
    }

private:
    QString alias_;
};

maingrid& resultGrid(const QString& name, const QString& display, const QString& alias) {
    // A report's result is read, so it opens with room for a page of its rows.
    maingrid& rows = make<ResultGrid>(alias).named(name).showing(viewOf(display));
    rows.over(alias).jinahlava(Headers::mainhlava);
    rows.lines(18);
    const Cursor* shown = workAreas::find(alias);
    // DOKLAD becomes the key only if the rows have such a field and it is not a number. Otherwise
    // the key is empty, as it is when the alias is not open yet.
    const FieldDefinition* document = shown ? shown->record().find("DOKLAD") : nullptr;
    rows.hlklic(document && document->type != FieldType::Number ? QString("DOKLAD") : QString());
    return rows;
}

} // namespace

// The export window is created by its class name through the registry, so this code does not
// depend on its type. When nothing is created, the call ends silently.
void saveRowsOf(const QString& alias, const QString& outputKinds, const QString& generatorName) {
    const auto window = Window::from(registry().create("mainexport", {alias, outputKinds, generatorName}));
    if (!window)
        return;
    window->setPublicName("sestexp");
    window->showModal();
}

// The result window

zobrsest::zobrsest(QString display, QString alias, QString related1, QString related2, bool hideStatistics)
    : display_(std::move(display)), alias_(std::move(alias)), related1_(std::move(related1)),
      related2_(std::move(related2)), hideStatistics_(hideStatistics) {
    // Its rows are a list, so the data toolbar serves them: a line that names a document opens it there.
    setShownData(ShownData::List);
    method("statistika", [this] { statistika(); });
}

// Null when the main member of the set is not a gensest, so each caller has to test the result
// before using it.
gensest* zobrsest::generator() {
    return dynamic_cast<gensest*>(&mainOfSet());
}

// A missing generator and a blank field both come back as an empty string, so callers need only
// one test for "not defined".
QString zobrsest::definitionField(const char* name) {
    gensest* owner = generator();
    return owner ? owner->definition().value(name).text().trimmed() : QString();
}

Layout zobrsest::layout() {
    maingrid& rows = resultGrid("zobraz", display_, alias_);
    for (const QString& related : {related1_, related2_}) {
        if (!related.isEmpty())
            rows.related(related);
    }
    // Decided once, while the layout is built, unlike the conditions given as functions. With
    // neither statistics field filled in, the button still appears if the plain count window is
    // registered.
    const bool hasStatistics =
        !hideStatistics_ && (!definitionField("STATFCE").isEmpty() ||
                             !definitionField("STATZOBR").isEmpty() || registry().hasClass("statsest"));
    return Column{
        Layout(rows).stretch(1),
        totalsRow(),
        Buttons{
            make<seradit>(),
            make<secist>().enabled([&rows] {
                // Depends on the value in the current cell, not on the column's declared type, and
                // needs both a current column and a cursor.
                return rows.currentColumn() && rows.cursor() &&
                       rows.valueOf(*rows.currentColumn()).is(ValueType::Number);
            }),
            iconButton("detail", "view-list-details", "Detail", [this] { detail(); }).visible([this] {
                return !definitionField("DETWHERE").isEmpty() && !definitionField("DETZOBR").isEmpty();
            }),
            spacer(),
            button("export", CB_ULOZ, [this] { ulozit(); }).icon("document-save").visible([] {
                return !Ispris("BLOKULOZ", wholeSystem) && registry().hasClass("mainexport");
            }),
            button("stat", "Statis\\<tika", [this] { statistika(); }).visible(hasStatistics),
            button("souhrn", "Sou\\<hrn", [this] { souhrn(); })
                .visible([] { return !Ispris("BLOKSOUH", wholeSystem) && registry().hasClass("sestsouhrn"); })
                .enabled([this] {
                    // A generator without the member zobrsouhrn counts as having no summary, and
                    // the button stays disabled.
                    return generator() && generator()->member("zobrsouhrn").value_or(false).logical();
                }),
            button("expdata", "E\\<xport", [this] { exportovat(); }).visible([this] {
                return Ispris("ZOBREXP", wholeSystem) && !definitionField("EXPORTFCE").isEmpty();
            }),
            button("konec", CB_ZAVRI, [this] { close(); }).asCancel(),
        },
    };
}

Layout zobrsest::totalsRow() {
    // Emptied first, so that building the layout again does not list the columns twice. The codes
    // are stored in upper case because totals() compares them with upper-cased column names.
    totalled_.clear();
    for (const Record& column : openTable(syfpol::table, "zobrpole").startingWith(display_)) {
        if (column[syfpol::soucet])
            totalled_.emplace_back(upper(column[syfpol::systpole]), column[syfpol::popis]);
    }
    if (totalled_.empty())
        return {};
    Layout row = Row{"Celkem"};
    for (const auto& [code, caption] : totalled_) {
        // A column that the user has hidden is not summed, and its total is not shown either.
        const auto shown = [this, code] { return totals().contains(code); };
        row.add(Layout(caption).visible(shown))
            .add(computed("soucet_" + code, [this, code] { return Value(totals().at(code)); })
                     .decimals(2)
                     .width(14)
                     .visible(shown));
    }
    return row.named("soucty");
}

// The result is kept only once the grid has a cursor and columns. Before that a shared empty map
// is returned and nothing is stored, so a later call tries again.
const std::map<QString, Decimal>& zobrsest::totals() {
    if (totals_)
        return *totals_;
    static const std::map<QString, Decimal> none;
    auto& rows = control<maingrid>("zobraz");
    if (!rows.cursor() || rows.columnCount() == 0)
        return none;
    // The rows stay as the generator made them while the window shows them, so they are summed once.
    totals_.emplace();
    // Walks the grid's columns, not the view's list, so a code without a grid column gets no
    // entry. If the view totals A and B and the grid holds only B, the map has B alone, and A's
    // caption and field stay hidden.
    for (int position = 0; position < rows.columnCount(); ++position) {
        const GridColumn& column = rows.columnAt(position);
        const QString code = upper(column.name());
        if (std::ranges::any_of(totalled_, [&](const auto& each) { return each.first == code; }))
            (*totals_)[code] = rows.columnTotal(column);
    }
    return *totals_;
}

bool zobrsest::init() {
    if (gensest* owner = generator())
        setCaption(owner->caption());
    // Without an open alias there are no rows to show, and the window refuses to open.
    if (!workAreas::find(alias_))
        return false;
    control<maingrid>("zobraz").becomeCurrent();
    return true;
}

void zobrsest::ulozit() {
    gensest* owner = generator();
    saveRowsOf(alias_, definitionField("EXPORTFCE"), owner ? owner->publicName() : QString());
}

void zobrsest::statistika() {
    const BusyCursor busy;
    // An earlier statistics window is closed first, because the code below takes the presence of
    // "statobj" as a sign that the formula has made one.
    if (const auto earlier = mainOfSet().detail("statobj"))
        earlier->close();
    const Selection shown(alias_);
    const QString formula = definitionField("STATFCE");
    if (formula.isEmpty()) {
        // The rows are counted on a clone, not on the cursor that the grid is showing.
        Cursor rows = workAreas::get(alias_).clone();
        mainOfSet().createDetailByName("statobj", "statsest", {Value(rows.all().count())});
    } else {
        Formula(formula).evaluate();
        // The formula may create "statobj" itself. The class in STATZOBR is created only when it
        // has not.
        if (const QString className = definitionField("STATZOBR");
            !className.isEmpty() && !mainOfSet().detail("statobj"))
            mainOfSet().createDetailByName("statobj", className);
    }
    if (const auto statistics = mainOfSet().detail("statobj"))
        statistics->show();
}

void zobrsest::souhrn() {
    if (const auto summary = mainOfSet().detail("gensouhrnobj"))
        summary->show();
}

void zobrsest::detail() {
    gensest* owner = generator();
    if (!owner)
        return;
    const Selection shown(alias_);
    // DETSOUB is a formula that gives the table's name. When it is empty, the name is the base
    // table followed by the generator's unit: "ABC" and "01" would give "ABC01".
    const QString table = definitionField("DETSOUB").isEmpty()
                              ? definitionField("ZAKLSOUB") + owner->unit()
                              : textOf(Formula(definitionField("DETSOUB")).evaluate());
    // DETWHERE is evaluated now, on the current line, and its result is the condition's text.
    // DETORDER and DETZOBR are passed on as they stand.
    const QString condition = textOf(Formula(definitionField("DETWHERE")).evaluate());
    const auto rows = mainOfSet().createDetail<zobrsestdet>(
        "souhrnobj", table, condition, definitionField("DETORDER"), definitionField("DETZOBR"));
    // Null when the detail window's init() refused, for instance because no row was found.
    if (rows)
        rows->show();
}

void zobrsest::exportovat() {
    if (const QString formula = definitionField("EXPORTFCE"); !formula.isEmpty()) {
        const Selection shown(alias_);
        Formula(formula).evaluate();
    }
}

// The detail window

zobrsestdet::zobrsestdet(QString table, QString condition, QString ordering, QString display)
    : detform("Detail"), table_(std::move(table).trimmed()), condition_(std::move(condition).trimmed()),
      ordering_(std::move(ordering).trimmed()), display_(std::move(display).trimmed()),
      detailali_(uniqueName()) {
    setShownData(ShownData::List);
}

Layout zobrsestdet::layout() {
    return Column{
        Layout(resultGrid("detail", display_, detailali_)).stretch(1),
        Buttons{
            make<seradit>().named("seradit1"),
            make<secist>().named("secist1"),
            spacer(),
            button("uloz", "\\<Ulož", [this] { saveRowsOf(detailali_, {}, {}); })
                .icon("document-save")
                .visible(
                    [] { return !Ispris("BLOKULOZ", wholeSystem) && registry().hasClass("mainexport"); }),
            button("konec", CB_ZAVRI, [this] { close(); }).asCancel(),
        },
    };
}

/// The query reads the table itself, never a filter set on it, and never its deleted rows. A query that
/// finds nothing makes no window.
bool zobrsestdet::init() {
    if (display_.isEmpty() || table_.isEmpty())
        return false;
    // "detailrows" is only the name under which the source is handed to the query, so it must
    // match the one given to from(). Condition "A = 5" and ordering "B" give "SELECT * FROM
    // detailrows WHERE A = 5 ORDER BY B".
    const QString statement = "SELECT * FROM detailrows" +
                              (condition_.isEmpty() ? QString() : " WHERE " + condition_) +
                              (ordering_.isEmpty() ? QString() : " ORDER BY " + ordering_);
    // A name that is an open alias is read through a clone of its cursor; any other name is opened
    // as a table of the firm.
    const Cursor* open = workAreas::find(table_);
    const Cursor source = open ? open->clone() : session().firm().open(table_);
    Cursor rows = Query(statement).from("detailrows", source).run();
    // A detail that finds no line would only show an empty grid; the result stays in front instead.
    if (!rows.top())
        return false;
    // Registered only after a row was found, so a refused window leaves no alias behind. It must
    // precede the next line, which attaches the grid to the alias by name.
    workAreas::add(detailali_, std::move(rows));
    control<maingrid>("detail").over(detailali_).becomeCurrent();
    return true;
}

void zobrsestdet::whenClosed() {
    // Ends the alias that init() added under this window's unique name.
    workAreas::close(detailali_);
}

} // namespace tavelorn
