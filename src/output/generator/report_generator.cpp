/*
 * Runs the window in which a user ticks criteria and then shows or prints the matching rows. init
 * copies the definition's criteria into a scratch table and opens the base and related tables
 * under fresh aliases, which the other methods share. zobrazit and tisk follow one path:
 * criteriaAccepted checks the ticked values, refreshCondition rebuilds the condition if they
 * changed, and prepareRows filters, generates and orders the rows and names the alias to use.
 * whenClosed undoes the relations and closes the work areas.
 */
#include "output/generator/report_generator.h"

#include "codelists/launchers/printing.h"
#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/expression_rewriting.h"
#include "core/messages.h"
#include "handles/sypole.h"
#include "handles/sysest.h"
#include "handles/syspol.h"
#include "output/generator/condition_builder.h"
#include "output/generator/criteria.h"
#include "output/generator/result_window.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/desktop.h"
#include "platform/forms/lists/row_window.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/query/query.h"
#include "platform/tables/database.h"
#include "platform/values/array.h"
#include "platform/values/clock.h"
#include "platform/values/czech.h"
#include "platform/values/name.h"
#include "ui/windows/captions.h"

namespace tavelorn {
namespace {

const RightPlace wholeSystem{.module = "SY"};
constexpr int printedLines = 10;
const QString indexName = "zaklidx";

bool sqlMode() {
    return Ispris("SQLSEST", wholeSystem);
}

// Runs a definition's formula for its effect and drops the result. A blank formula does nothing,
// so callers pass optional fields of the definition without testing them.
void evaluate(const QString& formula) {
    if (!formula.trimmed().isEmpty())
        Formula(formula.trimmed()).evaluate();
}

QStringList criteriaKinds() {
    QStringList kinds;
    // In the order of the table, as the installation wrote them.
    for (const Record& kind : openTable(sypole::table).all()) {
        if (kind[sypole::typpole] == u"SESTTYPY")
            kinds << kind[sypole::popis].trimmed();
    }
    return kinds;
}

} // namespace

gensest::gensest(QString name, QString code, QString unit, QString display)
    : mainform("Generátor sestav", name), code_(upper(code.trimmed())), jednno_(unit.trimmed()),
      display_(std::move(display)) {
    property("sestkod", code_);
    property("jednno", jednno_);
    property("zobrazeni", display_);
    property("sysestobj", sysest_);
    property("polsoub", polsoub_);
    property("aktsoubor", aktsoubor_);
    property("rela1soub", rela1soub_);
    property("rela2soub", rela2soub_);
    property("puvklic", puvklic_);
    property("aktpodm", aktpodm_);
    property("vyberovakriteria", vyberovakriteria_);
    property("sqlcur", sqlcur_);
    property("zobrsouhrn", zobrsouhrn_);
    // summariseOver hands the summary dialog the names of these four properties, not their values,
    // so a name changed here must be changed there too.
    property("souhrnidx", souhrnidx_);
    property("souhrnpole", souhrnpole_);
    property("souhrnrozliseni", souhrnrozliseni_);
    property("souhrnzobr", souhrnzobr_);
    method("genvyberpodm", [this] { return genvyberpodm(); });
    method("zobrazit", [this] { zobrazit(); });
    method("tisk", [this] { tisk(); });
}

gensest::~gensest() = default;

Layout gensest::layout() {
    return Column{
        criteriaGrid().stretch(1),
        Buttons{
            button("zobrazit", "\\<Zobrazit", [this] { zobrazit(); }).icon("document-preview").asDefault(),
            button("tisk", "\\<Tisk", [this] { tisk(); }).icon("document-print"),
            button("vybrat", CB_VYBER, [this] { vybrat(); }).visible([this] { return mayPick(); }),
            spacer(),
            button("konec", CB_KONEC, [this] { zavriokno(); }).asCancel(),
        },
    };
}

Layout gensest::criteriaGrid() {
    const auto whenTicked = [this] { return isTicked(); };
    // Only a ticked row takes a value, so ticking one goes straight on to its value.
    Control& tick = make<CheckBox>().when([this] { return mayTick(); }).changed([this] {
        Grid& criteria = control<Grid>("vyber");
        if (isTicked())
            criteria.setCurrentColumn(criteria.positionOf(syspol::vyber.name()));
    });
    Control& kind = make<ComboBox>().items([this] { return Items(typzprac_); }).when(whenTicked);
    // Gives both text boxes of the value column the same rules, so a value is checked alike
    // whether its row is typed in capitals or not.
    const auto checked = [this, &whenTicked](TextBox& box) -> Control& {
        // A value left as it was, such as the empty one that a fresh tick goes on into, or as the picker left
        // it (half a range is picked on), is checked before it is used, so that going on to the picker is not
        // refused.
        box.when(whenTicked).valid([this, &box] {
            const QString value = box.value().text();
            return !box.isModified() || value == picked_ || valueAccepted(value);
        });
        return box;
    };
    Control& value = checked(make<TextBox>());
    Control& capitals = checked(make<TextBox>().upper());
    Control& negated = make<CheckBox>().when(whenTicked);
    // Chosen row by row: type U gets the box that types in capitals, the other types get the plain
    // one.
    const auto typedInCapitals = [](const Record& row) { return row[syspol::typvyber].trimmed() == u"U"; };
    return Layout(grid("vyber")
                      .lines(12)
                      .columns({
                          column("Dle", syspol::zpracovat).width(4).editable(tick),
                          column("Položka pro výběr", syspol::nazev).width(34).stretched(),
                          column("Typ výběru", syspol::typzprac).width(10).editable(kind),
                          column("Hodnota", syspol::vyber)
                              .width(30)
                              .editable(value)
                              .editableWhere(typedInCapitals, capitals),
                          column("Opak", syspol::negace).width(5).editable(negated),
                      })
                      .rowChanged([this] { refresh(); }));
}

// Opening

bool gensest::init() {
    session()._urovendetailu = 0;
    if (code_.isEmpty())
        return false;
    // Keeps the units as they are at opening; whenActivated puts them back into the session each
    // time the window comes forward.
    units_ = session();
    Cursor definitions = openTable(sysest::table, "sestkod");
    if (!definitions.seek(code_)) {
        Chyba("SYSEST", 1);
        return false;
    }
    sysest_ = definitions.record();
    sysest_.set(sysest::zaklpodm, substituteBrackets(sysest_[sysest::zaklpodm]));
    if (!copyCriteria())
        return false;
    // The criteria copy is already a work area at this point, so a failed opening closes it here.
    // copyCriteria needs no such step, because it adds the work area after its last test.
    if (!openTables()) {
        workAreas::close(polsoub_);
        return false;
    }
    setCaption(sysest_[sysest::popis].trimmed());
    control<Grid>("vyber").over(polsoub_);
    typzprac_ = criteriaKinds();
    {
        // The names exist inside this block alone. The init formula may assign another alias to
        // _ZobrazenySoubor, so the variable has to be read back before the block ends.
        const Scope lent{{"_ZobrazenySoubor", aktsoubor_},
                         {"_Zobrazenarelace1", rela1soub_},
                         {"_Zobrazenarelace2", rela2soub_}};
        evaluate(sysest_[sysest::initfce]);
        // The summary dialog works on the table that the init formula may have put in place of the base one.
        summariseOver(Formula("_ZobrazenySoubor").evaluate().text());
    }
    return true;
}

// Ticks and typed values go into a scratch table with the structure of SYSPOL, so the stored
// definition stays as it was. A definition without criteria is refused with message 2.
bool gensest::copyCriteria() {
    const TableDefinition structure = session().firm().definition(openTable(syspol::table).tableName());
    // STR pads PORADI to two characters, so that rows sort by number although the key is text: 9
    // comes before 10.
    Cursor copy = makeScratchTable(
        structure.fields, {{.name = "SESTKOD", .key = "SESTKOD+STR(PORADI,2)+SESTPOL+STR(DILCI,2)"}});
    for (const Record& row : openTable(syspol::table, "sestkod").startingWith(code_))
        copy.insert(row);
    if (copy.rowCount() == 0) {
        Chyba("SYSEST", 2);
        return false;
    }
    copy.orderBy("SESTKOD");
    copy.top();
    polsoub_ = uniqueName();
    workAreas::add(polsoub_, std::move(copy));
    return true;
}

// A name of eight characters is taken as complete; a shorter or longer one gets the unit appended.
// With unit 01, SKLAD becomes SKLAD01.
QString gensest::tableName(const QString& stem) const {
    const QString name = stem.trimmed();
    return name.size() == 8 ? name : name + jednno_;
}

// Both tests of the base table come before anything is opened, so a refusal leaves no table
// behind. The related tables are opened before any relation is made, because the key of either
// relation may mention both aliases.
bool gensest::openTables() {
    const QString base = sysest_[sysest::zaklsoub].trimmed();
    if (base.isEmpty()) {
        Chyba("SYSEST", 3);
        return false;
    }
    if (!session().firm().has(tableName(base))) {
        Chyba("SYSEST", 4);
        return false;
    }
    rela1soub_ =
        openRelated(sysest_[sysest::rela1soub], sysest_[sysest::rela1tag], sysest_[sysest::rela1desc]);
    rela2soub_ =
        openRelated(sysest_[sysest::rela2soub], sysest_[sysest::rela2tag], sysest_[sysest::rela2desc]);
    aktsoubor_ = uniqueName();
    workAreas::add(aktsoubor_, session().firm().open(tableName(base)));
    relateBase(rela1soub_, sysest_[sysest::rela1expr], sysest_[sysest::rela1skip]);
    relateBase(rela2soub_, sysest_[sysest::rela2expr], sysest_[sysest::rela2skip]);
    return true;
}

QString gensest::openRelated(const QString& stem, const QString& tag, bool descending) {
    // An empty alias stands for no related table; relateBase, zobrsql and whenClosed all test for
    // it.
    if (stem.trimmed().isEmpty())
        return {};
    const QString alias = uniqueName();
    workAreas::add(alias, session().firm().open(tableName(stem), tag.trimmed(),
                                                descending ? Direction::Descending : Direction::Ascending));
    return alias;
}

void gensest::relateBase(const QString& related, const QString& expression, bool oneToMany) {
    if (related.isEmpty() || expression.trimmed().isEmpty())
        return;
    QString key = expression.trimmed();
    // In a relation's key @ stands for the alias of the first related table and # for that of the
    // second. These aliases are made at each opening, so a definition cannot hold them: with the
    // second alias X2, #.KOD becomes X2.KOD.
    key.replace(u'@', rela1soub_).replace(u'#', rela2soub_);
    workAreas::relate(aktsoubor_, {.child = related, .key = Formula(key), .oneToMany = oneToMany});
}

// The criteria grid

std::vector<Record> gensest::criteria() const {
    const Cursor* rows = workAreas::find(polsoub_);
    // Reads through a clone, so collecting the rows does not move the row on which the user stands
    // in the grid.
    return rows ? rows->clone().all().records() : std::vector<Record>{};
}

// Empty when the criteria are not open or the cursor stands past the last row. Callers must allow
// for both, since the grid asks while it draws and moves.
std::optional<Record> gensest::currentCriterion() const {
    const Cursor* rows = workAreas::find(polsoub_);
    if (!rows || rows->atEnd())
        return std::nullopt;
    return rows->record();
}

bool gensest::isTicked() const {
    const std::optional<Record> row = currentCriterion();
    return row && (*row)[syspol::zpracovat];
}

bool gensest::mayTick() {
    const std::optional<Record> row = currentCriterion();
    if (!row)
        return false;
    // The criterion may carry a formula that decides whether it can be ticked; a blank one leaves
    // it open to everybody.
    const QString access = (*row)[syspol::pristup].trimmed();
    return access.isEmpty() || Formula(access).holds();
}

bool gensest::mayPick() {
    const std::optional<Record> row = currentCriterion();
    return row && (*row)[syspol::zpracovat] && !(*row)[syspol::overeni].trimmed().isEmpty();
}

bool gensest::valueAccepted(const QString& value) {
    const std::optional<Record> row = currentCriterion();
    if (!row)
        return true;
    // refusalOf answers 0 for an acceptable value and otherwise the number of the SYSEST message
    // to show, which criteriaAccepted relies on as well.
    const int refusal = refusalOf((*row)[syspol::typvyber], (*row)[syspol::typzprac], value);
    if (refusal == 0)
        return true;
    Chyba("SYSEST", refusal);
    return false;
}

void gensest::vybrat() {
    Grid& criteriaGrid = control<Grid>("vyber");
    criteriaGrid.setFocus();
    const std::optional<Record> row = currentCriterion();
    if (!row)
        return;
    // Where a picker opens its list: beside the row, in the lines and columns that pickers count in. The
    // grid's visible rows are counted from 1.
    const RowWindow& shown = criteriaGrid.rowWindow();
    // With the current row at index 6 and the first visible one at 4, relativeRow is 3 and the
    // line passed on is 3 * 1.25 + 1 = 4.75. The maximum keeps a row above the visible part from
    // giving a position less than 1.
    const int relativeRow =
        std::max(0, shown.indexOf(workAreas::get(polsoub_).recordNumber()) - shown.top()) + 1;
    const Decimal line = Decimal(relativeRow) * *Decimal::parse("1.25") + Decimal(1);
    // The picker's formula reads its position from these two variables, so they must live until it
    // has been evaluated.
    const Scope lent{{"Radek", Value(line)}, {"Sloupec", Value(*Decimal::parse("66.1"))}};
    const Value picked = Formula((*row)[syspol::overeni].trimmed()).evaluate();
    const QString result = picked.is(ValueType::Text) ? picked.text().trimmed() : picked.toDisplay();
    if (result.isEmpty())
        return;
    const QString kind = (*row)[syspol::typzprac].trimmed();
    QString value = (*row)[syspol::vyber].trimmed();
    // A list grows with each pick. A range fills up in two: the first pick gives a, the second
    // a,b, and a third c keeps the part up to the comma and gives a,c. Other kinds take the new
    // value in place of the old.
    if (kind == QLatin1String(listKind) || (kind == QLatin1String(rangeKind) && !value.contains(u',')))
        value = value.isEmpty() ? result : value + "," + result;
    else if (kind == QLatin1String(rangeKind))
        value = value.left(value.indexOf(u',') + 1) + result;
    else
        value = result;
    workAreas::get(polsoub_).update({{syspol::vyber, value}});
    // Lets the text box accept this very value, which may be half a range; criteriaAccepted still
    // checks it in full before display or print.
    picked_ = value;
    refresh();
}

// Display and print

bool gensest::criteriaAccepted() {
    Cursor& rows = workAreas::get(polsoub_);
    // The clone does the walking, so the grid's row stays where it is unless a value is refused.
    // Then the real cursor goes to the refused row, and the user sees which one the message means.
    Cursor probe = rows.clone();
    for (bool more = probe.top(); more; more = probe.next()) {
        const Record& row = probe.record();
        // Values of unticked rows are not checked, so a faulty default blocks nothing until its
        // row is ticked.
        if (!row[syspol::zpracovat])
            continue;
        if (const int refusal = refusalOf(row[syspol::typvyber], row[syspol::typzprac], row[syspol::vyber])) {
            rows.goTo(probe.recordNumber());
            control<Grid>("vyber").setFocus();
            Chyba("SYSEST", refusal);
            return false;
        }
    }
    return true;
}

bool gensest::refreshCondition() {
    const std::vector<Record> rows = criteria();
    // The key sums up the criteria as they stand; while it stays the same, the condition in
    // aktpodm_ is kept. The answer also tells prepareRows whether a generator's earlier result is
    // out of date.
    const QString key = genklic(rows);
    if (key == puvklic_)
        return false;
    aktpodm_ =
        genpodm(rows, {.zaklpodm = sysest_[sysest::zaklpodm], .rela1 = rela1soub_, .rela2 = rela2soub_});
    // Stored after the condition is built, so that a failure in genpodm leaves the old key and the
    // next call builds again.
    puvklic_ = key;
    return true;
}

QString gensest::genvyberpodm() {
    // The namespace is needed: inside the class the plain name finds this method, which hides the
    // free function.
    vyberovakriteria_ = tavelorn::genvyberpodm(criteria());
    return vyberovakriteria_;
}

QString gensest::prepareRows(bool printing, bool changed) {
    Cursor& base = workAreas::get(aktsoubor_);
    // The definition's generator reads whichever table is selected, so the base must be selected
    // before the formulas below run.
    workAreas::select(aktsoubor_);
    // Printing goes through the filtered base table even for users in SQL mode.
    const bool sql = !printing && sqlMode();
    if (!sysest_[sysest::bezfiltru] && !sql)
        base.setFilter(aktpodm_.isEmpty() ? Formula() : Formula(aktpodm_));
    if (!sysest_[sysest::postfce].trimmed().isEmpty()) {
        // A generator that starts with selectBuiltResult keeps a result that is still open. After
        // a change the old one must therefore be removed first, or the rows of the earlier
        // criteria would be shown again. Unchanged criteria reuse it.
        if (changed)
            evaluate(sysest_[sysest::destfce]);
        evaluate(sysest_[sysest::postfce]);
    } else if (sql) {
        zobrsql();
    }
    // Read after the formulas, because a generator or zobrsql leaves its own result selected.
    // Without either, this is the base table.
    const QString shown = workAreas::selected();
    const QString key = sysest_[sysest::zaklidx].trimmed();
    if (!key.isEmpty() && !sql && !shown.isEmpty()) {
        workAreas::get(shown).addIndex(indexName, Formula(key),
                                       aktpodm_.isEmpty() ? Formula() : Formula(aktpodm_));
        // Remembered for dropIndex. tisk drops the index once the print manager returns, while
        // zobrazit leaves it in place for the window that it opens.
        indexed_ = shown;
    }
    return shown;
}

void gensest::summariseOver(const QString& shown) {
    // The dialog is optional: without a registered class nothing happens. An alias already
    // summarised, compared without regard to case, keeps its dialog and the choices made in it.
    if (!registry().hasClass("sestsouhrn") || shown.compare(summarised_, Qt::CaseInsensitive) == 0)
        return;
    if (const auto earlier = detail("gensouhrnobj"))
        earlier->close();
    summarised_ = shown;
    createDetailByName("gensouhrnobj", "sestsouhrn",
                       {sysest_[sysest::zaklzobr].trimmed(), shown, rela1soub_, rela2soub_, "souhrnidx",
                        "souhrnpole", "souhrnrozliseni", "souhrnzobr"});
}

void gensest::dropIndex(const QString& alias) {
    // Does nothing unless this alias holds the index, which also covers the empty alias passed
    // when no table was selected.
    if (indexed_.isEmpty() || upper(indexed_) != upper(alias))
        return;
    if (Cursor* rows = workAreas::find(indexed_))
        rows->removeIndex(indexName);
    indexed_.clear();
}

void gensest::zobrazit() {
    if (!criteriaAccepted())
        return;
    const BusyCursor busy;
    const bool changed = refreshCondition();
    // Must follow refreshCondition, since it lends the condition just built to the formulas that
    // prepareRows runs.
    const Scope lent{{"_SestFiltr", aktpodm_}};
    const QString shown = prepareRows(false, changed);
    Cursor* rows = shown.isEmpty() ? nullptr : workAreas::find(shown);
    if (!rows || !rows->top()) {
        dropIndex(shown);
        Chyba("SYSEST", 9);
        return;
    }
    // The window over the earlier rows is closed before its successor is created under the same
    // name, zobrobj.
    if (const auto earlier = detail<zobrsest>("zobrobj"))
        earlier->close();
    // A generator's result is a table of its own, whose columns the dialog could not see before it was built.
    summariseOver(shown);
    const auto result = createDetail<zobrsest>("zobrobj", sysest_[sysest::zaklzobr].trimmed(), shown,
                                               rela1soub_, rela2soub_, false);
    if (result)
        result->show();
}

void gensest::tisk() {
    if (!criteriaAccepted())
        return;
    // Held in an optional so that the busy cursor can end early, before a message or the print
    // manager waits for the user.
    std::optional<BusyCursor> busy(std::in_place);
    const bool changed = refreshCondition();
    const Scope lent{{"_SestFiltr", aktpodm_},
                     {"_TistenySoubor", aktsoubor_},
                     {"_Tistenarelace1", rela1soub_},
                     {"_Tistenarelace2", rela2soub_}};
    const QString shown = prepareRows(true, changed);
    Cursor* rows = shown.isEmpty() ? nullptr : workAreas::find(shown);
    if (!rows || !rows->top()) {
        busy.reset();
        dropIndex(shown);
        Chyba("SYSEST", 9);
        return;
    }
    // The report gets an array of ten elements whatever the number of criteria. Three ticked ones
    // fill the first three and leave seven empty texts; lines past the tenth are left out.
    std::vector<Value> lines(printedLines, Value(QString()));
    const QStringList written = genvyberpodm().split(u'|', Qt::SkipEmptyParts);
    for (qsizetype line = 0; line < std::min<qsizetype>(written.size(), printedLines); ++line)
        lines[std::size_t(line)] = written[line];
    const Scope printing{{"_vyber", Value(Array(std::move(lines)))}};
    busy.reset();
    showPrintManager(sysest_[sysest::zaklrepo].trimmed(), shown, {}, "pTisk");
    // Comes after showPrintManager, which is given the alias that this index orders.
    dropIndex(shown);
}

// SQL mode: the rows are queried into a result of their own, which joins the related tables.

void gensest::zobrsql() {
    // Lists a table's fields as alias.FIELD AS prefixFIELD. The prefixes A_ and B_ keep a field
    // that both the base and a related table have from giving two columns of one name.
    const auto fieldsOf = [](const QString& alias, const QString& prefix) {
        QStringList items;
        const Cursor& table = workAreas::get(alias);
        for (const FieldDefinition& field : table.shape()->definition().fields)
            items << alias + "." + field.name + " AS " + prefix + field.name;
        return items;
    };
    QStringList select = fieldsOf(aktsoubor_, {}), from{aktsoubor_};
    const auto joins = [&](const QString& alias, const QString& expression, const QString& prefix) {
        if (alias.isEmpty() || expression.trimmed().isEmpty())
            return QString();
        select << fieldsOf(alias, prefix);
        from << alias;
        QString key = expression.trimmed();
        key.replace(u'@', rela1soub_).replace(u'#', rela2soub_);
        // The join sets the related table's current order key equal to the relation's expression
        // on the base, as the relation itself would look a row up.
        const KeyFormula* order = workAreas::get(alias).key();
        const QString own = order ? order->formula().text() : QString();
        return own.isEmpty() ? QString() : VLOZALIAS(own, alias) + "=" + VLOZALIAS(key, aktsoubor_);
    };
    // Each call also adds to select and from, so both must run before these are joined into text
    // below. A braced list evaluates from left to right, which keeps the first related table ahead
    // of the second.
    QStringList conditions{joins(rela1soub_, sysest_[sysest::rela1expr], "A_"),
                           joins(rela2soub_, sysest_[sysest::rela2expr], "B_")};
    if (!aktpodm_.isEmpty())
        conditions << VLOZALIAS(aktpodm_, aktsoubor_);
    // Empty entries come from relations that the definition does not use; left in, they would put
    // a stray .AND. into the WHERE clause.
    conditions.removeAll(QString());
    const QString where = conditions.isEmpty() ? QString() : "WHERE " + conditions.join(".AND.");
    const QString items = select.join(", ");
    // The installation's folder, which a workstation can write, unlike the program's own.
    const QString log = asFolder(startFolder()) + "GENSEST.TXT";
    // Written before the query runs, so the log holds its text even if the query fails.
    appendText(log, czech::dateTime(Clock::now()) + " " + code_ + "\r\n" + "POLOŽKY: " + items + "\r\n" +
                        "PODMÍNKA: " + where + "\r\n" + "TŘÍDĚNÍ: \r\n");
    // The alias is made once and kept, so a later run replaces the earlier result under the same
    // name.
    if (sqlcur_.isEmpty())
        sqlcur_ = uniqueName();
    workAreas::close(sqlcur_);
    workAreas::add(sqlcur_, Query("SELECT " + items + " FROM " + from.join(", ") + " " + where).run());
    workAreas::select(sqlcur_);
}

// Activation and closing

void gensest::whenActivated(bool /*firstTime*/) {
    session().gdoakt = units_.gdoakt;
    session().gskakt = units_.gskakt;
    session().gucakt = units_.gucakt;
    session().gobakt = units_.gobakt;
    // The first of these windows that is still open comes forward and ends the search; the
    // criteria are selected when none is.
    for (const char* member : {"statobj", "souhrnobj", "zobrobj"}) {
        if (const auto window = detail(member); window && !window->isClosed()) {
            window->show();
            return;
        }
    }
    workAreas::select(polsoub_);
}

void gensest::whenClosed() {
    // Runs first, while the tables that the formula may refer to are still open.
    evaluate(sysest_[sysest::destfce]);
    // Relations are undone before the closing loop, since they tie the base to tables about to go.
    for (const QString& related : {rela1soub_, rela2soub_}) {
        if (!related.isEmpty() && workAreas::find(aktsoubor_))
            workAreas::unrelate(aktsoubor_, related);
    }
    for (const QString& alias : {aktsoubor_, rela1soub_, rela2soub_, sqlcur_, polsoub_}) {
        // Aliases stay empty for related tables that the definition lacks and for a result that
        // SQL mode did not make.
        if (!alias.isEmpty())
            workAreas::close(alias);
    }
}

} // namespace tavelorn
