/*
 * Runs the modal window that edits one task, from opening it to storing it and giving up its edit
 * mark. The constructor prepares a blank record and a scratch list of responsible users; init()
 * then fills both, either from the stored row and its group or with the defaults of a new task.
 * The controls work on the record, the list and two separate strings for the text and the reminder
 * lead, and nothing reaches the task table until uloz() gathers them for saveTask(). A save that
 * succeeds closes the window, and whenClosed() releases the row's mark.
 */
#include "workflow/tasks/editor/task_editor.h"

#include "core/access/edit_lock.h"
#include "core/access/rights.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "documents/fields/header/addresses.h"
#include "handles/obkont.h"
#include "handles/skdesc.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "handles/syukol.h"
#include "handles/syutyp.h"
#include "handles/ucproj.h"
#include "handles/ucstre.h"
#include "platform/forms/event_loop.h"
#include "platform/formula/registry.h"
#include "platform/tables/database.h"
#include "platform/values/clock.h"
#include "platform/values/czech.h"
#include "ui/combos/code_combos.h"
#include "ui/dialogs/value_pick.h"
#include "ui/launchers/code_lists.h"
#include "ui/windows/captions.h"
#include "workflow/tasks/editor/document_lookup.h"

namespace tavelorn {
namespace {

const RightPlace tasks{.module = "SY", .list = "UKOL"};

// These handles reach the scratch list's columns by name, so their names and types have to agree
// with the definitions in responsibleList().
constexpr Field<QString> zodpoved{"ZODPOVED"}, idskup{"IDSKUP"};
constexpr Field<DateTime> termin{"TERMIN"};
constexpr Field<int> nrrec{"NRREC"};
constexpr Field<bool> hlzodp{"HLZODP"};

/// Twenty rows after the first, so that a new task can be given to several users at once.
constexpr int furtherUsers = 20;

const Color red{255, 0, 0}, green{0, 128, 0}, black{0, 0, 0};

// Only the user and the deadline are shown in the grid. The group, row number and main-row flag
// travel along unseen, so that uloz() can hand them to saveTask() with each row.
Cursor responsibleList() {
    const auto field = &FieldDefinition::parse;
    return makeScratchTable({field("ZODPOVED", "C 15"), field("TERMIN", "T"), field("IDSKUP", "C 10"),
                             field("NRREC", "I 9"), field("HLZODP", "L")});
}

/// The tasks of the sets that the session works in.
Unit taskUnit() {
    const Session& now = session();
    return Unit(
        now.firm(),
        Sets{.documents = now.gdoakt, .stock = now.gskakt, .items = now.gskciakt, .accounting = now.gucakt});
}

} // namespace

// Arguments may be left off at the end: a call with only 125 and true gives inVeta 125, inUprava
// true and empty values for the rest. The deadline is taken only from a value of type Date;
// anything else leaves it empty, which startNew() reads as today.
TaskCall TaskCall::from(std::span<Value> arguments) {
    // 0, false and the empty text all stand for "none".
    const auto at = [&](std::size_t index) { return index < arguments.size() ? arguments[index] : Value(); };
    const auto text = [&](std::size_t index) {
        return at(index).isEmpty() ? QString() : at(index).as<QString>();
    };
    return {.inVeta = at(0).isEmpty() ? 0 : at(0).as<int>(),
            .inUprava = !at(1).isEmpty() && at(1).as<bool>(),
            .inName = text(2),
            .inDoklad = text(3),
            .inDatum = at(4).is(ValueType::Date) ? at(4).date() : Date(),
            .inPopTyp = text(5)};
}

zpracukol::zpracukol(const TaskCall& call)
    : mainform("Zpracování úkolu", call.inName), call_(call), unit_(taskUnit()),
      responsible_(responsibleList()) {
    setModal(true);
    // A blank task row gives the controls and the lookups a record to work on before init() fills
    // it.
    record() = unit_.open(syukol::table).newRecord();
    property("dokldata", record());
    property("aktveta", aktveta);
    property("editace", editace);
}

// The look

Layout zpracukol::layout() {
    // The conditions are functions rather than values because editace gets its final value only in
    // init().
    const auto editable = [this] { return editace; };
    return Column{
        taskForm(),
        responsibleGrid(),
        label([this] {
            // The last change is shown if there was one, otherwise the creation. Name and date
            // fall back separately.
            const QString who =
                record()[syukol::opravil].isEmpty() ? record()[syukol::zadaval] : record()[syukol::opravil];
            const DateTime when =
                record()[syukol::datopra].isEmpty() ? record()[syukol::datzada] : record()[syukol::datopra];
            return "Autor: " + who + ", " + czech::date(when.date());
        })
            .named("autor")
            .visible([this] { return showsAuthor_; }),
        Buttons{
            button("uloz", "\\<Uložit", [this] { uloz(); }).visible(editable),
            button("vyrid", "\\<Vyřídit", [this] { vyridit(); }).visible(editable),
            spacer(),
            closeButton("konec", "S\\<končit"),
        },
    };
}

Layout zpracukol::taskForm() {
    const auto editable = [this] { return editace; };
    // This right takes something away: a user who holds BLOKEDIT cannot change the partner,
    // priority, project or centre, though the text and the task type stay open.
    const auto unblocked = [this] { return editace && !Ispris("BLOKEDIT", tasks); };
    const auto enteredEditable = [this] { return editace && Ispris("EDITZADA", tasks); };
    const auto partnerUnits = [] {
        Cursor units = openTable(syjedn::table, "jednno");
        // The partner's unit is offered from the units of module "OB" alone.
        units.setRange({KeyPiece("OB")});
        return Items::of(units, {syjedn::jednno, syjedn::nazev});
    };
    // Most controls are bound to fields of the record. The text and the reminder lead are bound to
    // text_ and lead_ instead, because the text may be longer than its field and the lead is
    // stored in minutes; uloz() brings both back.
    return Form{
        {"Doklad", field(syukol::doklad).enabled([this] { return editace && Ispris("EDITDOKL", tasks); }),
         documentRow("d", syukol::doklad, "EDITDOKL")},
        {"Související doklad",
         field(syukol::saldo).enabled([this] { return editace && Ispris("EDITSALDO", tasks); }),
         documentRow("s", syukol::saldo, "EDITSALD")},
        {"\\<Úkol", field("popis", text_).lines(4).takesTabs().width(70).enabled(editable),
         button("popisy", "...", [this] { pickDescription(); }).withoutValidation().visible(editable)},
        {"Zadal", field(syukol::zadaval).enabled(enteredEditable), "dne",
         field(syukol::zadano).enabled(enteredEditable)},
        {"Vyřídil", field(syukol::vyridil).enabled(false), "dne", field(syukol::vyrizeno).enabled(false)},
        {"\\<Partner", field<maincombo>(syukol::prno).items(partnerUnits).enabled(unblocked),
         field(syukol::prkod).upper().enabled(unblocked),
         button("partneri", "...", [this] { pickPartner(); }).withoutValidation().visible(unblocked),
         "P\\<riorita", field<Spinner>(syukol::priorita).range(0, 9).enabled(unblocked)},
        {"Pro\\<jekt",
         field<maincombo>(syukol::projekt)
             .from(unit_, ucproj::table, "projekt", {ucproj::projekt, ucproj::popis})
             .only([this](const Record& project) {
                 // Holders of PROJPRKOD see just the projects whose partner code equals the
                 // task's; for others the list is not narrowed.
                 return !Ispris("PROJPRKOD", tasks) || project[ucproj::prkod] == record()[syukol::prkod];
             })
             .enabled(unblocked),
         "S\\<tředisko",
         field<maincombo>(syukol::stredisko)
             .from(unit_, ucstre::table, "stredisko", {ucstre::stredisko, ucstre::popis})
             .enabled(unblocked)},
        {"T\\<yp úkolu",
         field<maincombo>(syukol::ukoltyp)
             .from(unit_, syutyp::table, "ukoltyp", {syutyp::ukoltyp, syutyp::popis})
             .only([](const Record& type) {
                 // A type with a blank condition is open to everyone, and the blank is caught
                 // first so that it is never evaluated as a formula.
                 return type[syutyp::pristup].trimmed().isEmpty() || Formula(type[syutyp::pristup]).holds();
             })
             .enabled(editable),
         "Upozornit (hh:mm)", field("upozornit", lead_).mask("99:99").enabled(editable)},
        {"\\<Kontakt", field(syukol::kosoba).enabled(editable),
         button("kontakty", "+", [this] { addContact(); }).withoutValidation().visible(editable)},
    };
}

Layout zpracukol::documentRow(const QString& prefix, Field<DocumentNumber> target, const QString& right) {
    // The lookup is kept behind a pointer because its layout holds functions that refer to it; its
    // address stays the same when the vector grows. Only the row with prefix "d" also passes the
    // found document's partner to the task.
    DocumentLookup& lookup =
        *lookups_.emplace_back(std::make_unique<DocumentLookup>(prefix, record(), target, prefix == "d"));
    // Without the right, the row is there only as long as the task has no such document, so a user
    // may fill in a missing one but not replace it.
    return lookup.layout(
        [this, target, right] { return editace && (record()[target].isEmpty() || Ispris(right, tasks)); });
}

Layout zpracukol::responsibleGrid() {
    // The right's text is read once, when the layout is built, and decides which users are
    // offered.
    const QString kinds = IsprisText("DSWTYP", tasks);
    auto& user = make<ComboBox>().items([kinds] {
        Items items;
        for (const QString& name : responsibleUsers(kinds))
            items.add(name);
        return items;
    });
    auto& deadline = make<TextBox>().valid([this](TextBox& typed) {
        // The deadline goes on down to the rows that have none yet.
        const DateTime given = typed.value().isEmpty() ? DateTime() : typed.value().dateTime();
        // Emptying a deadline does not empty those below it.
        if (given.isEmpty())
            return true;
        // A clone walks the rows so that the grid's own cursor stays on the row being edited. With
        // row 3 already dated, a deadline typed in row 1 fills rows 2 and 4 and leaves row 3
        // alone.
        Cursor following = responsible_.clone();
        while (following.next()) {
            if (following[termin].isEmpty())
                following.update({{termin, given}});
        }
        return true;
    });
    return grid("zodpovedni")
        .over(responsible_)
        .lines(4)
        .columns({column("Zodpovídá", zodpoved).width(20).editable(user),
                  column("Termín", termin).width(18).editable(deadline)})
        .rowColor([](const Record& row) -> std::optional<Color> {
            // The main row is tested first, so it is red whether or not it names a user; other
            // rows are green once a user is named.
            if (row[hlzodp])
                return red;
            return row[zodpoved].isEmpty() ? black : green;
        })
        .enabled([this] { return editace; });
}

// Opening

bool zpracukol::init() {
    // Number 0 asks for a new task. A stored one that cannot be found makes init() fail.
    if (call_.inVeta == 0)
        startNew();
    else if (!openStored())
        return false;
    lead_ = leadText(record()[syukol::infopred]);
    // The inserts moved the list's cursor, so it goes back to the first row.
    responsible_.top();
    // A lookup built before the record was filled has read an empty document, so each one reads
    // its target again now.
    for (const auto& lookup : lookups_)
        lookup->showTarget();
    return true;
}

zpracukol::~zpracukol() = default;

bool zpracukol::openStored() {
    Cursor rows = unit_.open(syukol::table, "nrrec");
    if (!rows.seek(call_.inVeta))
        return false;
    // The row is refreshed before it is copied, so that editing starts from its current state.
    rows.refresh();
    record() = rows.record();
    aktveta = call_.inVeta;
    hasRow_ = true;
    // Editing needs the caller's consent, and a task already done is closed to holders of
    // BLOKVYRIZ. An open task is not affected by that right.
    editace = call_.inUprava && !(!record()[syukol::vyrizeno].isEmpty() && Ispris("BLOKVYRIZ", tasks));
    showsAuthor_ = Ispris("ZOBRAUTORA", tasks);
    text_ = taskText(unit_, record());
    // groupOf() puts the opened task first. That order has to be kept, because saveTask() takes
    // the first entry as the task's own row.
    for (const Responsible& user : groupOf(unit_, record())) {
        responsible_.insert({{zodpoved, user.zodpoved},
                             {termin, user.termin},
                             {idskup, user.idskup},
                             {nrrec, user.nrrec},
                             {hlzodp, user.hlzodp}});
    }
    return true;
}

void zpracukol::startNew() {
    editace = true;
    Record& task = record();
    const QString doklad = call_.inDoklad.trimmed();
    // Here the argument names a partner instead of a document: "0001ABC" gives unit "01" and code
    // "ABC", and the task gets no document.
    if (doklad.startsWith(u"00")) {
        task.set(syukol::prno, doklad.mid(2, 2)).set(syukol::prkod, doklad.mid(4));
    } else if (!doklad.isEmpty()) {
        // The header is in the document set of the document's own unit, which need not be the current one.
        const DocumentNumber number(doklad);
        task.set(syukol::doklad, number);
        const std::optional<Unit> owner = Unit::of(unit_.firm(), number);
        // If no owning unit is found, the session's own sets are searched. A header that is not
        // found leaves the document set and the partner blank.
        Cursor headers = owner ? owner->open(sypohb::table, "doklad") : unit_.open(sypohb::table, "doklad");
        if (headers.seek(number))
            task.set(syukol::prno, headers[sypohb::prno]).set(syukol::prkod, headers[sypohb::prkod]);
    } else {
        task.set(syukol::prno, session().gobakt);
    }
    // An older firm's table may have no groups.
    const QString group = record().has(syukol::idskup) ? newGroupId(unit_) : QString();
    const Date due = call_.inDatum.isEmpty() ? Clock::today() : call_.inDatum;
    // The current user becomes the first and main row; its NRREC stays 0 until saveTask() has
    // inserted it.
    responsible_.insert(
        {{zodpoved, session().gaktjmeno}, {termin, DateTime(due)}, {idskup, group}, {hlzodp, true}});
    // The spare rows share the group id from the start. Those that still name no user when the
    // task is saved are skipped by saveTask().
    for (int row = 0; row < furtherUsers; ++row)
        responsible_.insert({{idskup, group}});
    task.set(syukol::zadaval, session().gaktjmeno).set(syukol::zadano, Clock::now());
    if (!call_.inPopTyp.isEmpty()) {
        Cursor descriptions = unit_.open(skdesc::table, "descr");
        // An unknown description leaves the text empty and does not stop the opening.
        if (descriptions.seek(call_.inPopTyp))
            text_ = descriptions[skdesc::popis];
    }
}

// The pickers

void zpracukol::pickPartner() {
    const QString unit = record()[syukol::prno].isEmpty() ? session().gobakt : record()[syukol::prno];
    // The picker's filter refers to prno_ukolu by name, so this scope has to stay alive until the
    // call below has returned. The unit is padded to two characters because the filter compares it
    // with the start of JEDNNO+KOD.
    const Scope lent{{"prno_ukolu", padded(unit, 2)}};
    GENCISLCLAS(registry().hasClass("obprtn") ? "obprtn" : "sycisl",
                {.code = "OBPRTN",
                 .caption = "Obchodní partneři",
                 .unit = unit_.sets().documents,
                 .tag = "PARTNER",
                 .editor = "OBDOKLAD01",
                 .filter = "JEDNNO+KOD=prno_ukolu",
                 .target = control(syukol::prkod).path() + ".value",
                 .keyField = "KOD"});
}

void zpracukol::pickDescription() {
    const std::optional<Record> chosen = vyberzcisl::chooseRow(
        unit_.open(skdesc::table, "descr"), {.fields = {"DESCR", "POPIS"}, .title = "Definované popisy"});
    // The chosen description replaces the whole text, while leaving the picker without a choice
    // keeps it.
    if (chosen)
        text_ = (*chosen)[skdesc::popis];
}

void zpracukol::addContact() {
    Cursor contacts = unit_.open(obkont::table, "partner");
    // Only the contacts of the task's partner are offered, by unit and code together.
    contacts.setRange({KeyPiece(record()[syukol::prno]), KeyPiece(record()[syukol::prkod])});
    const Formula line("ALLTRIM(KONTAKT) + ' - ' + ALLTRIM(FUNKCE) + ' - tel.: ' + ALLTRIM(TELEFON) + "
                       "', mob.: ' + ALLTRIM(MOBIL) + ', email: ' + ALLTRIM(EMAIL)");
    const std::optional<Record> chosen =
        vyberzcisl::chooseRow(std::move(contacts), {.fields = {line.text()}, .title = "Kontakty partnera"});
    // Contacts are added one after another, each closed by a bar: after "A|", choosing B gives
    // "A|B|".
    if (chosen)
        record().set(syukol::kosoba,
                     record()[syukol::kosoba] + QString((*chosen)[obkont::kontakt]).trimmed() + "|");
}

// The buttons

void zpracukol::vyridit() {
    // Setting the done time also ends the reminder, because takeReminder() looks at this field
    // during the save.
    record().set(syukol::vyridil, session().gaktjmeno).set(syukol::vyrizeno, Clock::now());
}

void zpracukol::takeReminder() {
    Record& task = record();
    // The minutes are stored first, as the test below reads them back from the record.
    task.set(syukol::infopred, leadMinutes(lead_));
    // Not every task table has this field. Where it exists, it gets the moment of the save plus
    // the lead, so 90 minutes add 60 * 90 = 5400 seconds; a done task or a lead of 0 leaves it
    // empty.
    if (task.has(syukol::zobrazit)) {
        const bool reminds = task[syukol::vyrizeno].isEmpty() && task[syukol::infopred] > 0;
        task.set(syukol::zobrazit, reminds ? Clock::now() + 60LL * task[syukol::infopred] : DateTime());
    }
}

bool zpracukol::uloz() {
    // The right's text, if any, is the name of a registered function that is asked before each
    // save. An empty result or a logical false stops the save without a message from here; other
    // results let it go on.
    if (const QString check = IsprisText("KONTRAKCE", tasks).trimmed(); !check.isEmpty()) {
        const Value verdict = registry().call(check, {publicName()});
        if (verdict.isEmpty() || (verdict.is(ValueType::Logical) && !verdict.logical()))
            return false;
    }
    if (record()[syukol::doklad].isEmpty() && !Ispris("BEZDOKL", tasks))
        return Chyba("ULOZ", 1), false;
    if (text_.trimmed().isEmpty())
        return Chyba("XXCISL", 1), false;
    // This has to come before the record is copied into the TaskSave below, or the reminder would
    // be missing from what is stored.
    takeReminder();

    TaskSave save{
        .task = record(), .text = text_, .isNew = aktveta == 0, .keepsEntered = Ispris("EDITZADA", tasks)};
    // Every row is passed on, blank ones included, with the task's own row first. The clone leaves
    // the grid's position alone.
    for (const Record& row : responsible_.clone().all())
        save.responsible.push_back({row[zodpoved], row[termin], row[idskup], row[nrrec], row[hlzodp]});
    try {
        aktveta = saveTask(unit_, save);
    } catch (const Refusal& refusal) {
        // The typed text stays in the window, where the user can still copy it.
        return Chyba(refusal.group, refusal.number), false;
    }
    // This must be set before close(), because whenClosed() releases nothing without it.
    hasRow_ = true;
    close();
    return true;
}

void zpracukol::whenClosed() {
    // The list hands over the edit mark that it took; a new task's first row is inserted carrying it.
    if (!(editace || call_.inUprava) || !hasRow_)
        return;
    Cursor rows = unit_.open(syukol::table, "nrrec");
    if (rows.seek(aktveta))
        guarded([&] { OdemkniD(rows); });
}

} // namespace tavelorn
