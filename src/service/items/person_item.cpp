/*
 * Turns a priced service item into one that can stand for a person, whose data are kept in a
 * separate table row linked by the item's krodkaz. Opening the item shows the waiting or stored
 * row, saving it first names the item after the person and then puts the typed data into a side
 * copy of the document, and savePersons() later carries that copy into the table. The zmena flag
 * marks the waiting rows still to be written. The steps share the key, so it has to be set before
 * the person is kept.
 */
#include "service/items/person_item.h"

#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "documents/fields/items/identity_fields.h"
#include "documents/framework/basepol.h"
#include "documents/framework/field_controls.h"
#include "documents/framework/item_fields.h"
#include "handles/skpzde.h"
#include "handles/skpzhb.h"
#include "handles/sypohb.h"
#include "handles/sypole.h"
#include "platform/forms/controls/containers.h"
#include "platform/tables/database.h"
#include "service/items/service_items.h"

#include <set>

namespace tavelorn {

using namespace item_fields;

namespace {

const QString kontakt = "Kontakt", cena = "\\<Cena";
/// The working copy of the persons beside a document's items.
const QString personCopy = "SKPZDE";
/// The exam that a new person is entered for: levels 2 and 3.
constexpr int defaultExam = 6;

/// The text boxes of page "Kontakt", with the longest entry of each.
struct ContactText {
    const char* control;
    const char* caption;
    int length;
    Field<QString> stored;
};

// The order is a contract: Person reads its texts by position, 0 and 1 for the name, 2 for the
// title and 3 for the birth number. Add new boxes at the end, or adjust those indexes.
const ContactText contactTexts[] = {
    {"jmeno", "Jméno", 15, skpzde::jmeno},       {"prijmeni", "Příjmení", 20, skpzde::prijmeni},
    {"titul", "Titul", 15, skpzde::titul},       {"rc", "RČ", 11, skpzde::rodnec},
    {"tel", "Telefon", 30, skpzde::telefon},     {"email", "Email", 50, skpzde::email},
    {"cert", "Č.certifikátu", 20, skpzde::cert},
};

int contactLength(const QString& control) {
    for (const ContactText& text : contactTexts)
        if (control == QLatin1String(text.control))
            return text.length;
    return 20;
}

/// The person as page "Kontakt" shows it.
struct Person {
    QStringList texts; // in the order of contactTexts
    int exam = defaultExam;
    int certificate = 0;
    bool course = false;

    /// First name, a blank, surname, and " , " with the title when there is one.
    QString name() const {
        // With "Eva", "Malá" and "Ing." the result is "Eva Malá , Ing."; without a title it ends
        // after the surname.
        QString whole = texts[0].trimmed() + ' ' + texts[1].trimmed();
        if (const QString title = texts[2].trimmed(); !title.isEmpty())
            whole += " , " + title;
        return whole;
    }
    /// As typed; the slash of its mask alone is no number.
    QString birthNumber() const {
        const QString typed = texts[3].trimmed();
        // The slash is removed only for the test of emptiness. "123456/7890" is returned with its
        // slash, while "/" between blanks gives an empty string.
        return QString(typed).remove(u'/').trimmed().isEmpty() ? QString() : typed;
    }
};

/// The certificate bodies that a firm names in the value list SZTYPCERT; the third option is always there.
std::vector<Option> certificateBodies() {
    std::vector<Option> options{"Certifikační orgán 1", "Certifikační orgán 2"};
    Cursor rows = openTable(sypole::table, "polekod");
    rows.setTest([](const Record& row) { return row[sypole::typpole] == u"SZTYPCERT"; });
    for (const Record& row : rows.all()) {
        // The code picks the slot, so "2" replaces the second caption. Text that is not a number
        // converts to 0 and is skipped, and of two rows with the same code the later one read
        // wins.
        const int at = QString(row[sypole::kod]).trimmed().toInt();
        if (at == 1 || at == 2)
            options[at - 1] = Option(QString(row[sypole::popis]).trimmed());
    }
    options.push_back("Nerozhodnuto");
    return options;
}

Control* contactControl(basepol& w, const QString& name) {
    return w.find(name);
}

// A missing box adds an empty text instead of being skipped, which keeps the positions in texts
// aligned with contactTexts. An exam control left empty gives 0; defaultExam remains only when the
// control itself is absent.
Person typedPerson(basepol& w) {
    Person person;
    for (const ContactText& text : contactTexts) {
        Control* box = contactControl(w, text.control);
        person.texts << (box ? box->value().text() : QString());
    }
    if (Control* exam = contactControl(w, "typzk"))
        person.exam = exam->value().isEmpty() ? 0 : exam->value().as<int>();
    if (Control* body = contactControl(w, "typcert"))
        person.certificate = body->value().isEmpty() ? 0 : body->value().as<int>();
    if (Control* course = contactControl(w, "kurz"))
        person.course = !course->value().isEmpty() && course->value().as<bool>();
    return person;
}

void showPerson(basepol& w, const Record& row) {
    for (const ContactText& text : contactTexts)
        if (Control* box = contactControl(w, text.control))
            box->setValue(QString(row[text.stored]).trimmed());
    if (Control* exam = contactControl(w, "typzk"))
        exam->setValue(row[skpzde::typzk]);
    if (Control* body = contactControl(w, "typcert"))
        body->setValue(row[skpzde::typcert]);
    if (Control* course = contactControl(w, "kurz"))
        course->setValue(bool(row[skpzde::kurz]));
}

/// The text cut to the width of its field, as the table keeps it.
QString fitted(const Record& row, Field<QString> field, const QString& text) {
    return text.left(row.definition(field).width);
}

void fillRow(Record& row, const Person& person, const QString& device) {
    row.set(skpzde::vcislo, fitted(row, skpzde::vcislo, device));
    for (std::size_t at = 0; at < std::size(contactTexts); ++at)
        row.set(contactTexts[at].stored, fitted(row, contactTexts[at].stored, person.texts[qsizetype(at)]));
    // The loop above has already stored this box as typed. Writing it again through birthNumber()
    // replaces a lone mask slash with an empty value.
    row.set(skpzde::rodnec, person.birthNumber());
    row.set(skpzde::typzk, Decimal(person.exam))
        .set(skpzde::typcert, Decimal(person.certificate))
        .set(skpzde::kurz, person.course);
}

Cursor openPersons(const Unit& unit) {
    // The table may not exist yet in this stock set, so it is created before the open.
    ensurePersonTable(unit);
    return unit.firm().open(personTableName(unit), "KRODKAZ");
}

/// The persons of the document waiting for its save, made the first time one is typed.
Cursor& waitingPersons(EditedDocument& document) {
    return document.sideCopy(personCopy, [&document] { return openPersons(document.unit()); });
}

/// The person row of the key: the one waiting in the document, else the stored one.
std::optional<Record> personRow(EditedDocument& document, const QString& key) {
    if (key.isEmpty())
        return std::nullopt;
    // The waiting row comes first because it holds what was typed since the last save; the stored
    // row would show older data.
    if (Cursor* waiting = document.findSideCopy(personCopy); waiting && waiting->seek(key))
        return waiting->record();
    Cursor stored = openPersons(document.unit());
    // A cancelled stored person counts as none, so its data are not shown again or taken over.
    if (stored.seek(key) && !stored[skpzde::zruseno])
        return stored.record();
    return std::nullopt;
}

QString personKey(const Record& item) {
    const QString key = QString(item[skpzhb::krodkaz]).trimmed();
    // KRODKAZ can also link an item to another one. Only a value with a leading underscore is
    // taken as a person's key; anything else counts as no person. The keys that namePerson()
    // assigns must therefore begin with one.
    return key.startsWith(u'_') ? key : QString();
}

/// A person item shows its person on page "Kontakt" and has no description of its own to type; any other
/// item is priced on page "Cena".
void showPages(basepol& w) {
    w.refresh();
    auto* pages = w.find<PageFrame>("strany");
    // The page is found through a control that lies on it, not by its number, so reordering the
    // pages does no harm. Renaming "jmeno" or "neuctmn" would stop the switch silently.
    Control* first = contactControl(w, isPersonItem(w.record()) ? "jmeno" : "neuctmn");
    if (!pages || !first)
        return;
    for (const auto& page : pages->children())
        if (page->contains(*first))
            pages->showPage(*page);
}

void showItem(basepol& w) {
    ensurePersonTable(w.document().unit());
    if (w.isNew()) {
        // The next person starts from the one before, for the exam most are entered for.
        if (Control* exam = contactControl(w, "typzk"))
            exam->setValue(defaultExam);
    } else if (const std::optional<Record> row = personRow(w.document(), personKey(w.record()))) {
        showPerson(w, *row);
    }
    showPages(w);
}

// Runs before the item is saved and always returns true, so it never holds the save back. Items
// that are not persons pass through unchanged.
bool namePerson(basepol& w) {
    Record& item = w.record();
    if (!isPersonItem(item))
        return true;
    const Person person = typedPerson(w);
    item.set(skpzhb::popis, fitted(item, skpzhb::popis, person.name()))
        .set(skpzhb::akod, fitted(item, skpzhb::akod, person.birthNumber()));
    // A new item gets a fresh key even if KRODKAZ already holds something, so it does not share a
    // person row with another item. An existing item keeps its key, and with it its stored person;
    // it gets one here only if it has just become a person item.
    if (w.isNew() || personKey(item).isEmpty())
        item.set(skpzhb::krodkaz, uniqueName(10));
    return true;
}

/// The saved person waits beside the items for the document's save.
void keepPerson(basepol& w) {
    const Record& item = w.record();
    const QString key = personKey(item);
    if (!isPersonItem(item) || key.isEmpty())
        return;
    EditedDocument& document = w.document();
    Cursor& waiting = waitingPersons(document);
    const bool known = waiting.seek(key);
    Record row = known ? waiting.record() : waiting.newRecord();
    // The first edit of a stored person starts from its stored row. The page shows only some of
    // the columns, and without this copy the others, such as protokol or the test fields, would be
    // blank in the waiting row.
    if (!known) {
        if (const std::optional<Record> stored = personRow(document, key))
            row.copyFrom(*stored);
        row.set(skpzde::krodkaz, key);
    }
    // Must follow the copy above, so that the typed values replace the stored ones.
    fillRow(row, typedPerson(w), document.header()[sypohb::vcislo]);
    // savePersons() writes only rows with zmena set. Clearing zruseno makes the person valid again
    // when its item is saved anew.
    row.set(skpzde::zmena, true).set(skpzde::zruseno, false);
    if (known)
        waiting.update(row);
    else
        waiting.insert(row);
}

/// The code: once it is accepted, the item may have become a person by its unit of measure.
class szpolkodp1 : public polkod {
protected:
    // The base check runs first and its verdict is returned unchanged. A refused code leaves the
    // page as it is, since the unit of measure is then not settled.
    Verdict checkAfterHook() override {
        const Verdict verdict = polkod::checkAfterHook();
        if (auto* w = dynamic_cast<basepol*>(&window()); w && verdict)
            showPages(*w);
        return verdict;
    }
};

bool forPerson(basepol& w) {
    return isPersonItem(w.record());
}

ItemField contactField(const ContactText& text) {
    ItemField field = labelled(text.control, kontakt, text.caption, "szkontakt");
    field.visible = &forPerson;
    field.enabled = &editable;
    return field;
}

} // namespace

bool isPersonItem(const Record& item) {
    // Testing for the column first lets records without a unit of measure answer false. The
    // comparison respects case: "osoba" matches, "Osoba" does not.
    return item.has(skpzhb::mjedn) && QString(item[skpzhb::mjedn]).startsWith(QLatin1String("os"));
}

QString personTableName(const Unit& unit) {
    return skpzde::table.inSet(unit.sets().stock);
}

void ensurePersonTable(const Unit& unit) {
    const QString name = personTableName(unit);
    if (!unit.firm().has(name))
        unit.firm().create(personTableDefinition(name));
}

TableDefinition personTableDefinition(const QString& name) {
    const auto field = &FieldDefinition::parse;
    std::vector<FieldDefinition> fields;
    // These widths are also the limits that fitted() cuts to. The birth number's 11 characters
    // take six digits, the slash and four digits, and typzk and typcert have one digit, so an
    // option number above 9 would not fit.
    for (const auto& [handle, type] : {std::pair<FieldHandle, const char*>{skpzde::krodkaz, "C 20"},
                                       {skpzde::vcislo, "C 32"},
                                       {skpzde::jmeno, "C 20"},
                                       {skpzde::prijmeni, "C 30"},
                                       {skpzde::titul, "C 15"},
                                       {skpzde::rodnec, "C 11"},
                                       {skpzde::telefon, "C 30"},
                                       {skpzde::email, "C 50"},
                                       {skpzde::cert, "C 20"},
                                       {skpzde::typzk, "N 1"},
                                       {skpzde::protokol, "C 20"},
                                       {skpzde::testpr, "C 20"},
                                       {skpzde::testte, "C 20"},
                                       {skpzde::testsp, "C 20"},
                                       {skpzde::procpr, "N 6,2"},
                                       {skpzde::procce, "N 6,2"},
                                       {skpzde::zkouska, "N 1"},
                                       {skpzde::typcert, "N 1"},
                                       {skpzde::kurz, "L"},
                                       {skpzde::zmena, "L"},
                                       {skpzde::zruseno, "L"}})
        fields.push_back(field(handle.name(), type));
    // openPersons() opens the table by the tag KRODKAZ and every seek for a person relies on that
    // order. Renaming or removing the tag breaks the lookups.
    return {.name = upper(name),
            .fields = std::move(fields),
            .tags = {{"KRODKAZ", "KRODKAZ"}, {"VCISLO", "VCISLO+KRODKAZ"}}};
}

// Sorts the items into persons to write and keys to cancel, then applies both in one transaction.
// For example, if item A was edited, B failed to save and C was cancelled, A's person is written,
// C's is cancelled and B's stays waiting with zmena set.
void savePersons(EditedDocument& document, const SaveResult& items) {
    if (!document.hasCopies())
        return;
    std::set<QString> failed;
    // Keys are trimmed here and again at the comparison below, so differing padding cannot hide a
    // failed item.
    for (const RowFailure& failure : items.failures)
        failed.insert(failure.key.trimmed());
    Cursor* waiting = document.findSideCopy(personCopy);
    Cursor rows = document.items().clone();
    // Cancelled items must be visited too, or their persons would remain valid, so the clone drops
    // any filter.
    rows.setTest(nullptr);
    std::vector<Record> written;
    QStringList cancelled;
    for (const Record& item : rows.all()) {
        const QString key = personKey(item);
        if (!isPersonItem(item) || key.isEmpty() ||
            failed.contains(item.padded(document.itemKey()).trimmed()))
            continue;
        // Cancelling takes precedence: a person edited and then cancelled with its item is not
        // written, even though its waiting row is still marked as changed.
        if (item[skpzhb::zruseno])
            cancelled << key;
        else if (waiting && waiting->seek(key) && (*waiting)[skpzde::zmena])
            written.push_back(waiting->record());
    }
    if (written.empty() && cancelled.isEmpty())
        return;
    // Opened before the transaction starts, so a table that has to be created first is created
    // outside it.
    Cursor persons = openPersons(document.unit());
    GuardedTransaction transaction(document.unit().firm());
    for (const Record& row : written) {
        Record stored = row;
        // The flag has meaning only in the working copy, so the stored row goes in without it.
        stored.set(skpzde::zmena, false);
        // An existing row is overwritten from the waiting one, otherwise a new row is inserted, so
        // repeated saves keep one row per key.
        if (persons.seek(row[skpzde::krodkaz]))
            MainEdit(persons, Record(persons.record()).copyFrom(stored));
        else
            MainIns(persons, stored);
    }
    for (const QString& key : cancelled) {
        // A person typed and cancelled before the first save has no stored row, and one cancelled
        // earlier needs no second write; both are passed over.
        if (persons.seek(key) && !persons[skpzde::zruseno])
            MainEdit(persons, Record(persons.record()).set(skpzde::zruseno, true));
    }
    transaction.commit();
    // The flags are cleared only after the commit. If an exception leaves the function earlier,
    // the rows are still marked and the next save takes them again. The pointer needs no test
    // here, as written has entries only when the side copy exists.
    for (const Record& row : written)
        if (waiting->seek(row[skpzde::krodkaz]))
            waiting->update({{skpzde::zmena, false}});
}

ItemLayout szpolp1() {
    ItemLayout layout = szpol01();
    // The person's key lives in KRODKAZ, so the item links to no other.
    layout.remove({"krodkaz", "aradek"});
    layout.breakdown = false;
    layout.serialCaption.clear();
    // The replacement control switches the page once a code is accepted, because the code can
    // change the unit of measure and so whether the item is a person.
    layout["kod"].control = "szpolkodp1";
    // For a person the description is overwritten by namePerson(), so anything typed there would
    // be lost.
    layout["popis"].visible = [](basepol& w) { return !forPerson(w); };
    layout.pages.push_back(kontakt);
    for (const ContactText& text : contactTexts)
        layout.add(contactField(text));
    // The mask is 11 characters long, the same as the length given for "rc" in contactTexts. Its
    // slash stays in an otherwise empty box, which birthNumber() allows for.
    layout["rc"].mask = "999999/9999";
    layout.add({.field = "typcert",
                .page = kontakt,
                .label = "Typ certifikátu",
                .control = "szpoltypcert",
                .visible = &forPerson,
                .enabled = &editable});
    layout.add({.field = "kurz",
                .page = kontakt,
                .label = "Účast na kurzu",
                .visible = &forPerson,
                .enabled = &editable,
                .logical = true});
    layout.add({.field = "typzk",
                .page = kontakt,
                .control = "szpoltypzk",
                .visible = &forPerson,
                .enabled = &editable});
    // The two save hooks depend on their order: namePerson() assigns the key before the save, and
    // keepPerson() does nothing when the key is empty.
    layout.shown = &showItem;
    layout.beforeSave = &namePerson;
    layout.afterSave = &keepPerson;
    return layout;
}

void registerPersonItem(Registry& names) {
    registerFieldControl("szpolkodp1",
                         [](const QString& name) -> Control& { return field<szpolkodp1>(name); });
    registerFieldControl("szkontakt", [](const QString& name) -> Control& {
        TextBox& box = field<TextBox>(name);
        box.setValue(QString());
        // One control class serves all the text boxes, so the length is looked up by the control's
        // name. A name outside contactTexts gets 20.
        box.length(contactLength(name));
        return box;
    });
    registerFieldControl("szpoltypcert", [](const QString& name) -> Control& {
        // The captions are read from the value list when the control is made, so a later change
        // there appears only in controls made afterwards.
        OptionGroup& bodies = field<OptionGroup>(name).options(certificateBodies()).horizontal();
        bodies.setValue(0);
        return bodies;
    });
    registerFieldControl("szpoltypzk", [](const QString& name) -> Control& {
        // The chosen number is what typzk stores, so the order of these captions fixes the meaning
        // of saved rows. Options count from 1: defaultExam, 6, selects the last. Inserting a
        // caption earlier would shift both.
        OptionGroup& exams = field<OptionGroup>(name).options(
            {"První", "Opakovaná", "Recertifikační", "Nová", "Doplňková", "Stupeň 2 a 3"});
        exams.horizontal();
        exams.setValue(defaultExam);
        return exams;
    });
    registerItemWindow(names, "szpolp1", &szpolp1);
}

} // namespace tavelorn
