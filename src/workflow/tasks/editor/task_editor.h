#pragma once

#include "core/context/unit.h"
#include "ui/windows/mainform.h"
#include "workflow/tasks/editor/task_rows.h"

#include <memory>

namespace tavelorn {

class DocumentLookup;

/// How the task editor is opened.
struct TaskCall {
    int inVeta = 0;        ///< the task's NRREC; 0 for a new task
    bool inUprava = false; ///< the caller holds the row's edit mark and the user may edit
    QString inName;        ///< the public name that the caller keeps it under
    QString inDoklad;      ///< a new task's document, or "00" + partner unit + code
    Date inDatum;          ///< a new task's deadline, taken as midnight; empty is today
    QString inPopTyp;      ///< a defined description whose text the new task starts with

    /// In this order, as callers by name give them.
    static TaskCall from(std::span<Value> arguments);
};

/// `zpracukol`: the modal editor of one task, its text, partner, related documents, reminder and the users
/// responsible for it. A new task becomes one row for each user named in its list.
class zpracukol : public mainform {
public:
    explicit zpracukol(const TaskCall& call);
    ~zpracukol() override;

    /// Whether the task can be changed here (`editace`).
    bool editace = false;
    /// The task's NRREC, 0 until a new one is saved (`aktveta`).
    int aktveta = 0;

    /// "Vyřídit": marks the task done, which only "Uložit" stores.
    void vyridit();
    /// "Uložit"; false when a check stopped it.
    bool uloz();

private:
    Layout layout() override;
    bool init() override;
    void whenClosed() override;

    Layout taskForm();
    Layout documentRow(const QString& prefix, Field<DocumentNumber> target, const QString& right);
    Layout responsibleGrid();
    bool openStored();
    void startNew();
    void pickPartner();
    void pickDescription();
    void addContact();
    /// The reminder lead and the main user, as the save takes them.
    void takeReminder();

    TaskCall call_;
    Unit unit_;
    QString text_;           // the whole text, which POPIS holds only the beginning of
    QString lead_ = "00:00"; // "Upozornit (hh:mm)"
    Cursor responsible_;     // ZODPOVED, TERMIN, IDSKUP, NRREC, HLZODP
    bool showsAuthor_ = false;
    bool hasRow_ = false;
    std::vector<std::unique_ptr<DocumentLookup>> lookups_;
};

} // namespace tavelorn
