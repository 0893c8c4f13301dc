#pragma once

#include "platform/values/date.h"

#include <QString>

namespace tavelorn {

class Record;

/// What a new task of a document is about: the document's number, and the day that it falls due.
struct TaskSubject {
    QString doklad;
    Date due;
};

/// The document that a header names, due on its tax date or due date as its module keeps requests or
/// invoices; none for a row that names no document.
TaskSubject taskSubjectOf(const Record& header);

/// `PRIDEJUKOL`: opens a new task for the document of the active window, else of the current grid row, due on
/// its tax date or due date as its module keeps requests or invoices. An editor that is open already is only
/// brought forward.
void PRIDEJUKOL();

} // namespace tavelorn
