#pragma once

#include "exchange/files/layouts.h"
#include "platform/values/document_number.h"

#include <map>

namespace tavelorn {

class Database;
class Unit;
class sybott;

/// What the caller of an import asks for.
struct ImportOptions {
    QString file;
    /// Lines are appended to it; empty for IMPCHYBY.TXT in the firm folder, emptied first.
    QString log;
    /// The file must have a valid frame, else it is refused whole.
    bool verifyFrame = false;
    bool confirmationMail = false;
    /// Calls IOKONTRIMP with the items before they are written.
    bool outsideCheck = false;
    /// A new document keeps the sender's serial.
    bool keepNumbers = false;
    /// Each sending unit's documents must follow those received from it before (OVERIMPORT). An outside
    /// sender that numbers its documents its own way, such as the web shop, is not held to it.
    bool checkSequence = true;
};

/// The state of one import: its file, log and score, shared by the driver and the block readers.
struct ImportRun {
    Database& firm;
    Layouts layouts;
    ImportOptions options;
    QString logPath;
    QString listPath; ///< IMPDOKL.TXT
    int applied = 0;  ///< documents stored and found as sent
    int refused = 0;  ///< documents or files refused
    /// Documents and blocks that no unit or setting of this firm takes, or that cannot be read, passed over
    /// without a word.
    int passedOver = 0;
    /// The most frequent value of a field per table, for this run (VRATBEZNE).
    std::map<QString, QString> prevailing;
    /// Counts the bytes of the file read.
    sybott* progress = nullptr;

    /// The file passed its checks and its lines were read.
    bool read = false;

    void log(const QString& line) const;
    /// Nothing was refused and something was applied.
    bool succeeded() const { return refused == 0 && applied > 0; }
    /// Everything the file brought is stored (a document of an older version than the one here excepted),
    /// though it may have brought nothing that counts, such as code-list rows alone.
    bool storedWhole() const { return read && refused == 0 && passedOver == 0; }
};

/// The unit that receives documents of the sending unit (module and unit, four characters): the first whose
/// IMPNO names it and whose module is known.
std::optional<Unit> receivingUnit(Database& firm, const QString& sender);

/// Whether the number is one of this unit's own documents that this installation sent out, and that now comes
/// back. A number that only looks like one of ours is another installation's document.
bool isOwnDocumentReturning(const Unit& unit, const DocumentNumber& number);

} // namespace tavelorn
