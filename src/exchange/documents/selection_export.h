#pragma once

#include "platform/tables/cursor.h"
#include "platform/values/document_number.h"

#include <QList>

namespace tavelorn {

/// What a selective export asks of the documents of its selection.
struct SelectionRequest {
    /// The exchange file, emptied first; it gets no frame, since the caller mails or moves it as it is.
    QString file;
    /// Documents already sent under the same export type and not changed since are passed over.
    bool skipSent = false;
    /// The changed rows of the code lists of SYEXCI00 follow the documents.
    bool withCodeLists = false;
    /// Up to ten characters; the export log keeps each document under its number followed by the type.
    QString type;
};

struct SelectionResult {
    QList<DocumentNumber> documents; ///< in the order written
    bool written = true;             ///< false when the file could not be made
};

/// Writes the documents of the selection (rows with a DOKLAD, in the selection's own order) into the file by
/// the one writer of the document exchange, and logs each. Runs of adjacent rows of one unit are handled
/// together; a run of a module or unit that is missing or does not export is passed over, and so is a
/// number that its unit's headers lack. The cursor stays where it stood.
SelectionResult exportSelection(Database& firm, const Cursor& selection, const SelectionRequest& request);

/// The form that the selective exports call: SYEXPORT(file, skip sent, with code lists, type), on the
/// selected cursor. Tells the user where the file is.
void SYEXPORT(const QString& file, bool skipSent, bool withCodeLists, const QString& type);

} // namespace tavelorn
