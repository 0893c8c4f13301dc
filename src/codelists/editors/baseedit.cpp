/*
 * Loads a code list's row into a window, checks it and writes it back. Building the layout reads
 * the row first, then init() loads the card parts and sets defaults. save() runs the checks, lets
 * write() store the row here or through the exchange server, and closes. Two snapshots serve
 * different ends: stored_ tells which fields to write, opened_ whether closing would lose
 * anything. aktdokl and aktrec change only as the row gets stored, and closing uses aktrec to
 * unlock it and show it in the list.
 */
#include "codelists/editors/baseedit.h"

#include "codelists/details/card_part.h"
#include "codelists/lists/sycisl.h"
#include "core/access/edit_lock.h"
#include "core/exchange_client.h"
#include "core/failures.h"
#include "core/hooks.h"
#include "core/messages.h"
#include "core/writes/guarded_transaction.h"
#include "core/writes/row_writes.h"
#include "handles/listrow.h"
#include "handles/syedit.h"
#include "platform/forms/event_loop.h"
#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "ui/windows/captions.h"

#include <QScopeGuard>

namespace tavelorn {
namespace {

const QString saveButton = "COMMAND2", saveHookKind = "P";

// Filled at registration and read by missingSaveHooks(), which reports in the order of the class
// names.
std::map<QString, std::function<SaveCheck(const EditorCall&)>> editorClasses;

} // namespace

EditorCall EditorCall::from(std::span<Value> arguments) {
    const auto at = [&](std::size_t index) { return index < arguments.size() ? arguments[index] : Value(); };
    const auto text = [&](std::size_t index) {
        return at(index).isEmpty() ? QString() : at(index).as<QString>();
    };
    const bool readOnly = !at(2).isEmpty();
    // In this form the second and fifth arguments are the key and the file, so isNew and list keep
    // their defaults.
    if (const QString tag = text(6); !tag.isEmpty()) {
        Cursor table = openTable(text(4), tag);
        table.seekValue(at(1));
        return {
            .name = text(0), .table = std::move(table), .readOnly = readOnly, .extra = at(5), .single = true};
    }
    const Cursor& table = workAreas::get(text(3).isEmpty() ? workAreas::selected() : text(3));
    return {text(0), table.clone(), !at(1).isEmpty(), readOnly, text(4), at(5)};
}

baseedit::baseedit(const EditorCall& call, Live<QString> caption, SaveCheck check)
    : mainform(std::move(caption), call.name), aktdokl(!call.isNew), look(call.readOnly),
      aktrec(call.isNew ? 0 : call.table.recordNumber()), doplnkovyparametr(call.extra),
      table_(call.table.clone()), list_(table_->tableName()), unit_(list_.unit()), check_(std::move(check)),
      ciselnik_(call.list), jenpol_(call.single) {
    // The opener's filter, test and range could hide the row or a duplicate key. They are lifted
    // on the clone, so the opener's cursor keeps its own.
    table_->setFilter({}).setTest({}).setRange({});
    const auto opener = active();
    setModal(opener && opener->isModal());
    setReadOnly(look);
    datovyobjekt.record = &record();

    property("dokldata", record());
    // Values that a save can change are given as functions and read afresh; look stays fixed and
    // is passed as it is.
    property({"aktdoali", [this] { return table_.soubali(); }, nullptr});
    property({"aktdokl", [this] { return aktdokl; }, nullptr});
    property({"aktrec", [this] { return aktrec; }, nullptr});
    property({"look", look});
    property({"jenpol", jenpol_});
    property({"ciselnik", ciselnik_});
    property("doplnkovyparametr", doplnkovyparametr);
}

// Opening

Layout baseedit::layout() {
    // The row must be loaded before fields() runs, since a layout may depend on it.
    nacti();
    return Column{
        fields(),
        Buttons{actions(), spacer(),
                button(saveButton, CB_ULOZ, [this] { save(); })
                    .icon("document-save")
                    .shortcut("CTRL+S")
                    .visible(!look),
                closeButton("Command1", look ? CB_ZAVRI : CB_KONEC)},
    };
}

void baseedit::nacti() {
    if (aktdokl && aktrec)
        table_->goTo(aktrec);
    record() = stored_ = aktdokl ? table_->record() : table_->newRecord();
    // The list's routine may fill in a new row's record. stored_ was taken before, so it stays
    // blank.
    if (const QString initpol = !aktdokl && hasList() ? IsprisText("INITPOL", list_.place()) : QString();
        !initpol.isEmpty())
        registry().call(initpol, {*member("DOKLDATA")});
}

bool baseedit::init() {
    // An existing row without a record number means the cursor stood on none, so the window
    // refuses to open.
    if (aktdokl && !aktrec)
        return Chyba("SYMODS", 9), false;
    loadCardParts(*this, aktdokl);
    initform();
    // Taken after the defaults, so a new row that the user left as it was closes without a
    // question.
    opened_ = record();
    return true;
}

void baseedit::whenActivated(bool) {
    if (hasList())
        list_.makeCurrent();
}

// Saving

bool baseedit::checkRow() {
    if (const auto* hook = std::get_if<SaveHook>(&check_))
        return VObj({hook->table, saveButton, saveHookKind});
    return passes(std::get<KeyCheck>(check_));
}

bool baseedit::save() {
    if (look || !checkRow())
        return false;
    if (hasList() && !savesDirectly() && !settingAccepts(IsprisText("KONTRAKCE", list_.place()), *this))
        return false;
    if (!write())
        return false;
    // The row is stored by now, so the window closes even if afterSave() throws. An exception
    // leaving a scope guard would end the program, hence guarded().
    const auto end = qScopeGuard([this] { guarded([this] { close(true); }); });
    afterSave();
    return true;
}

bool baseedit::write() {
    try {
        // A client of the exchange server skips ulozdokl() and sends the row instead. A missing
        // reply and one that the routine does not accept both count as failures.
        if (savesDirectly() || !isExchangeClient())
            ulozdokl();
        else if (const std::optional<QString> reply = exchangeServerReply("CISLSAVE", publicName(), "CISLZPR");
                 !reply || !registry().call("VRATULOZENYZAZNAM", {*reply, publicName()}).logical())
            throw Refusal("XXCISL", 103); // the server has not stored the row, whose answer would bring it back
        return true;
    } catch (const Error& failure) {
        ZapErr(failure, "Uložení záznamu číselníku", *table_);
        const Scope lent{{"duvod", failure.message()}};
        Chyba("XXCISL", 100);
        return false;
    }
}

void baseedit::ulozdokl() {
    // Declared before the transaction, so on a failure it runs after the transaction has ended.
    // Without it a new row that was rolled back would leave its number in aktrec, and closing
    // would look for that row.
    auto backToTyped = qScopeGuard([this, typed = record(), number = aktrec] {
        record() = typed;
        aktrec = number;
    });
    GuardedTransaction transaction(table_->database());
    // The row goes first because the parts take their key from the record as written; ulozakce()
    // then finds both in place.
    writeRow();
    saveCardParts(*this);
    ulozakce();
    transaction.commit();
    backToTyped.dismiss();

    // ulozakce() may have moved the cursor, so it returns to the row before that is read back.
    table_->goTo(aktrec);
    takeWrittenRow();
}

void baseedit::takeWrittenRow() {
    aktdokl = true;
    aktrec = table_->recordNumber();
    // Both snapshots are renewed along with the record and the parts are reloaded, so the close
    // that follows finds nothing unsaved.
    opened_ = stored_ = record() = table_->record();
    loadCardParts(*this, true);
}

bool baseedit::refuse(const QString& group, int message, FieldHandle field) {
    Chyba(group, message);
    control(field).setFocus();
    return false;
}

bool baseedit::readsAsFormula(Field<QString> field) {
    const QString text = record()[field];
    if (isBlank(text))
        return true;
    try {
        // Built only to see whether the text parses, then discarded. A blank field has already
        // passed.
        Formula{text};
        return true;
    } catch (const FormulaError& error) {
        const Scope lent{{"duvod", error.message()}};
        return refuse("XXCISL", 20, field);
    }
}

void baseedit::writeRow() {
    if (!aktdokl) {
        Record row = record();
        stampCreated(row);
        // A new row's change time equals its creation time, so it does not look edited later.
        if (row.has(listrow::datopra))
            row.set(listrow::datopra, row[listrow::datzada]);
        // The row is inserted already locked for this session; whenClosed() unlocks it like an
        // existing one.
        if (row.has(listrow::ajmeno))
            row.set(listrow::ajmeno, session().gaktzamek);
        record() = MainIns(*table_, row);
        aktrec = table_->recordNumber();
        return;
    }
    // The row may have vanished since it was loaded. If a counter was 7 at loading and is 9 now,
    // an edit of the name alone leaves the 9.
    if (!table_->goTo(aktrec) || table_->isDeleted())
        throw Refusal("XXCISL", 101);
    // Counters such as a location's last number move on while it is edited, so only the changes are written.
    Record row = Record(table_->record()).set(record().changesSince(stored_));
    stampChanged(row);
    record() = MainEdit(*table_, row);
}

// Closing

bool baseedit::isModified() const {
    return record() != opened_ || cardPartsAreModified(*this) || holdsRefusedInput();
}

bool baseedit::canClose() {
    return look || !isModified() || Chyba("SYSTEM", 9);
}

// Read-only editors and rows edited by themselves hold no lock. The table is compared too, since
// record numbers repeat between tables.
bool baseedit::holdsLockOf(const Cursor& row) const {
    return !look && !jenpol_ && aktrec == row.recordNumber() && table_->table() == row.table();
}

void baseedit::whenClosed() {
    // The cursor moves first, because holdsLockOf() compares its position with aktrec. A new row
    // never saved has 0 here and is passed over.
    if (aktrec && table_->goTo(aktrec) && holdsLockOf(*table_) && table_->has(listrow::ajmeno))
        OdemkniD(*table_);
    destrform();
    // The list is looked up by name and may have been closed in the meantime.
    if (const auto opener = named<sycisl>(ciselnik_); opener && aktrec && !opener->isClosed())
        opener->showRow(aktrec);
}

// The hook rows

void detail::noteEditor(const QString& className, std::function<SaveCheck(const EditorCall&)> checkOf) {
    editorClasses.insert_or_assign(className, std::move(checkOf));
}

QStringList missingSaveHooks() {
    Cursor hooks = openTable(syedit::table, "kod");
    // Each editor is constructed just to read its check, with this table standing in for its own.
    // Constructors must therefore bear a foreign table and leave its fields to later steps.
    const EditorCall any{.table = hooks.clone(), .isNew = true};
    QStringList missing;
    for (const auto& [className, checkOf] : editorClasses) {
        // An unregistered class gets a default check, which holds a KeyCheck and so is never
        // reported.
        const SaveCheck check = registry().hasClass(className) ? checkOf(any) : SaveCheck();
        const auto* hook = std::get_if<SaveHook>(&check);
        // The code "abcdef" is sought as "ab" and "cdef". A row whose routine is not registered
        // counts as missing too.
        if (hook && !(hooks.seek(hook->table.left(2), hook->table.mid(2), saveButton, saveHookKind) &&
                      registry().hasRoutine(hooks[syedit::validfc])))
            missing << hook->table;
    }
    return missing;
}

} // namespace tavelorn
