/*
 * Turns the filter that a caller passes into panel settings, and the panel back into the query's
 * condition. The constructor splits the filter and keeps in baseFilter_ what no control expresses;
 * condition() later joins the ticked controls with that rest. The panel's fields are shared by the
 * controls, the pop-up's searches and the constructor, so whoever changes them must have nastavsql
 * run again.
 */
#include "workflow/tasks/list/task_list.h"

#include "core/access/edit_lock.h"
#include "core/access/rights.h"
#include "core/messages.h"
#include "documents/fields/header/addresses.h"
#include "handles/obprtn.h"
#include "handles/syukol.h"
#include "platform/forms/event_loop.h"
#include "platform/formula/registry.h"
#include "ui/menus/menus.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace tavelorn {
namespace {

const RightPlace tasks{.module = "SY", .list = "UKOL"};

/// The list is always ordered by deadline, and it seeks no start row: a start value of the caller presets the
/// panel instead.
ListCall asTaskList(ListCall call) {
    call.tag = "TERMIN";
    call.keyField.clear();
    call.start = Value();
    call.prefix.clear();
    return call;
}

/// The value of the formula after "FIELD =" in the condition, blanks allowed around the sign; none when the
/// condition does not compare the field so.
std::optional<Value> valueAfter(const QString& condition, const QString& field) {
    // Takes = or == straight after the name, so TERMIN >= and TERMIN <= do not match and stay in
    // the caller's filter. The word boundary keeps out a longer name that merely ends in the
    // field's.
    const QRegularExpression comparison("\\b" + field + "\\s*==?", QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch found = comparison.match(condition);
    if (!found.hasMatch())
        return std::nullopt;
    return Formula(condition.mid(found.capturedEnd()).trimmed()).evaluate();
}

QString textOf(const Value& value) {
    return value.isEmpty() ? QString() : value.as<QString>().trimmed();
}

DateTime midnight(Date day) {
    return DateTime(day);
}

} // namespace

TaskList::TaskList(const ListCall& given) : sycisl(asTaskList(given)) {
    // The presets come from `given`, since asTaskList has already cleared the start and prefix in
    // the copy that the base got. Later steps win: a prefix replaces a DOKLAD from the filter, and
    // JENSTARE replaces its to-date.
    presetFrom(given.filter);
    // A document's register or window gives the beginning of its tasks' DOKLAD as the start of the key.
    if (!given.prefix.isEmpty() && given.prefix != "''") {
        idokl = true;
        dokl = textOf(Formula(given.prefix).evaluate());
    }
    ivyr = Ispris("NEVYRIZENO", tasks);
    if (Ispris("JENSTARE", tasks)) {
        iterm = true;
        dodata = session().gdatum;
    }
    // Only the rest goes on as the fixed filter. With the whole filter here, unticking a preset
    // control would not widen the list.
    call.filter = baseFilter_;
    if (call.editor.isEmpty())
        call.editor = "zpracukol";
    method("nastavsql", [this] { nastavsql(); });
    method("mojeukoly", [this] { showOwn(); });
    method("poterminu", [this] { showOverdue(); });
    method("vsechnyukoly", [this] { showAll(); });
}

void TaskList::presetFrom(const QString& filter) {
    QStringList kept;
    // For example, ZODPOVED = 'ADMIN' .AND. MODUL = 'FV' ticks izodp, sets zodpoved to ADMIN and
    // keeps only the MODUL part.
    for (const QString& condition : filter.split(".AND.", Qt::SkipEmptyParts)) {
        if (const auto user = valueAfter(condition, "ZODPOVED")) {
            izodp = true;
            zodpoved = textOf(*user);
        } else if (const auto document = valueAfter(condition, "DOKLAD")) {
            idokl = true;
            dokl = textOf(*document);
        } else if (const auto partner = valueAfter(condition, "PRKOD")) {
            iprkod = true;
            prkod = textOf(*partner);
        } else if (const auto to = valueAfter(condition, "TERMIN")) {
            iterm = true;
            // An equality becomes an upper bound, as oddata is not set here. A value that is no
            // date leaves dodata empty, and condition() then adds no bound though iterm is ticked.
            dodata = to->is(ValueType::Date)       ? to->date()
                     : to->is(ValueType::DateTime) ? to->dateTime().date()
                                                   : Date();
        } else if (!condition.trimmed().isEmpty()) {
            kept << condition;
        }
    }
    baseFilter_ = kept.join(".AND.");
}

// The look

Layout TaskList::layout() {
    const Layout base = sycisl::layout();
    static_cast<maingrid&>(base["polozky"]).hlklic("DOKLAD").showing({"SY", "UKOL", "02"});
    Button& searching = static_cast<Button&>(base["aktual"]);
    searching.setCaption("V\\<yhledat");
    searching.clicked([this] { search(); });
    searching.setVisible(!Ispris("BLOKAKT", tasks) && hasPopup("UKOLSEST"));
    return base;
}

Layout TaskList::searchBar() {
    // This local rerun hides the method of that name and does less: it calls nastavsql without
    // refresh().
    const auto rerun = [this] { nastavsql(); };
    // Read once while the panel is built and captured by value below, so the items can still be
    // computed after this method has returned.
    const QString kinds = IsprisText("DSWTYP", tasks);
    return Row{
        "Zobrazit dle:",
        field("izodp", izodp).caption("  Zo\\<dpovídá").changed(rerun),
        field<ComboBox>("zodpoved", zodpoved)
            .items([kinds] {
                Items items;
                for (const QString& user : responsibleUsers(kinds))
                    items.add(user);
                return items;
            })
            .enabled([this] { return izodp; })
            .changed(rerun),
        field("iterm", iterm).caption("  \\<Termín od").changed(rerun),
        field("oddata", oddata).enabled([this] { return iterm; }).changed(rerun),
        "do",
        field("dodata", dodata).enabled([this] { return iterm; }).changed(rerun),
        field("ivyr", ivyr).caption("\\<Nevyřízené").changed(rerun),
        field("idokl", idokl).caption("ID dokladu").changed(rerun),
        field("dokl", dokl).length(12).upper().enabled([this] { return idokl; }).changed(rerun),
        field("iprkod", iprkod).caption("Partnera").changed(rerun),
        field("prkod", prkod).length(10).upper().enabled([this] { return iprkod; }).changed(rerun),
        spacer(),
    };
}

void TaskList::opensoub(maingrid& grid) {
    // Done tasks are coloured by the view's rules, as every list is.
    grid.related(list().unit().open(obprtn::table, "partner"), "PRNO+PRKOD");
}

// The rows

Formula TaskList::condition() const {
    QStringList parts;
    Formula panel;
    std::vector<std::pair<QString, Value>> values;
    // Texts and values are gathered apart, as the values are bound only once the joined formula
    // exists. Ticked ivyr and idokl with dokl FV01 give EMPTY(VYRIDIL) .AND. DOKLAD = f_doklad,
    // with f_doklad bound to FV01.
    const auto add = [&](const QString& text, std::initializer_list<std::pair<QString, Value>> bound = {}) {
        parts << text;
        values.insert(values.end(), bound);
    };
    // A ticked control with a blank value adds no condition, so it does not empty the list.
    if (izodp && !zodpoved.trimmed().isEmpty())
        add("ZODPOVED = f_zodpoved", {{"f_zodpoved", zodpoved.trimmed()}});
    if (iterm) {
        // A date stands for its midnight, so a task due later on the to-date falls outside.
        if (!oddata.isEmpty())
            add("TERMIN >= f_oddata", {{"f_oddata", midnight(oddata)}});
        if (!dodata.isEmpty())
            add("TERMIN <= f_dodata", {{"f_dodata", midnight(dodata)}});
    }
    if (ivyr)
        add("EMPTY(VYRIDIL)");
    if (idokl && !dokl.trimmed().isEmpty())
        add("DOKLAD = f_doklad", {{"f_doklad", dokl.trimmed()}});
    if (iprkod && !prkod.trimmed().isEmpty())
        add("PRKOD = f_prkod", {{"f_prkod", prkod.trimmed()}});
    if (!parts.isEmpty()) {
        panel = Formula(parts.join(" .AND. "));
        for (const auto& [name, value] : values)
            panel = panel.with(name, value);
    }
    return bothOf(panel, call.filter);
}

void TaskList::nastavsql() {
    rows.orderBy("TERMIN", Direction::Descending);
    sycisl::nastavsql();
}

// The buttons

void TaskList::vloz() {
    polozky().setFocus();
    if (call.editor.isEmpty()) {
        Chyba("SYSTEM", 10);
        return;
    }
    // dokledit builds the same name, so while an editor is open for a new or an existing task,
    // both buttons only bring it forward.
    const QString name = "P" + call.editor + "OBJ";
    if (const auto open = Window::named(name))
        return open->show(), void();
    if (const auto editor = Window::from(registry().create(call.editor, {0, false, name})))
        editor->show();
    nastavsql();
}

void TaskList::dokledit() {
    if (call.editor.isEmpty()) {
        Chyba("SYSTEM", 10);
        return;
    }
    const QString name = "P" + call.editor + "OBJ";
    if (const auto open = Window::named(name))
        return open->show(), void();
    // Works on a cursor of its own, so that the mark is released on the row that took it.
    Cursor row = table().clone();
    const int number = row[syukol::nrrec];
    // Only a user who may edit takes the edit mark, so that a read-only editor leaves none behind.
    const bool locked = Ispris("EDIT", tasks) && ZamkniD(row);
    // Gives the mark back if the editor cannot be created or an exception comes before the
    // dismissal below. An exception escaping the guard's destructor would end the program, hence
    // guarded.
    auto unlock = qScopeGuard([&] {
        if (locked)
            guarded([&] { OdemkniD(row); });
    });
    const auto editor = Window::from(registry().create(call.editor, {number, locked, name}));
    if (!editor)
        return;
    unlock.dismiss();
    editor->show();
    showRow(table().recordNumber());
}

void TaskList::search() {
    // Must be a named object that lives until showPopup returns: the pop-up's rows reach this list
    // through ukolobj.
    const Scope lent{{"gcislobj", publicName()}, {"ukolobj", Value(shared_from_this())}};
    showPopup("UKOLSEST");
}

// The searches of the pop-up: each sets the panel as the user would, and shows what it lets through.

void TaskList::showOwn() {
    izodp = true;
    zodpoved = session().gaktjmeno;
    rerun();
}

void TaskList::showOverdue() {
    ivyr = true;
    iterm = true;
    // An earlier from-date would hide the oldest tasks. The user, document and partner controls
    // stay as they are and still narrow the result.
    oddata = Date();
    dodata = session().gdatum;
    rerun();
}

void TaskList::showAll() {
    // Only the switches are cleared; condition() ignores the remaining texts and dates, which
    // count again once their switch is ticked.
    izodp = iterm = ivyr = idokl = iprkod = false;
    rerun();
}

void TaskList::rerun() {
    nastavsql();
    refresh();
}

} // namespace tavelorn
