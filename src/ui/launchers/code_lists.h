#pragma once

#include "platform/values/value.h"

namespace tavelorn {

/// Which code list to open, and how. Only the code is needed.
struct CodeListCall {
    QString code; ///< the table's stem: "SKKUSY"
    QString caption;
    QString unit; ///< the table's set; "00" when not given
    QString tag;
    QString editor; ///< class of the row editor
    QString folder; ///< the firm's when not given
    QString filter;

    // For a pick list

    QString target;   ///< path of the property that gets the chosen key
    QString keyField; ///< the tag's name when not given
    Value start;
    bool upperStart = false;
    QString prefix; ///< formula of what stands before the start value in the key

    // For the lists that know them

    Date date;
    QString location;
    QString commodity;
};

/// Shows a code list in a window of the class. One that is open already is only brought forward. Gives the
/// window's public name, or the empty text when it is not open afterwards.
QString GENCISLCLAS(const QString& className, const CodeListCall& call);
/// The same in the plain code-list window.
void GENCISL(const CodeListCall& call);
/// A list of goods or of work items in the item list (class SKCISL), with its stock, prices and rights, where
/// the program has it; else in the plain code-list window.
void showItemList(const CodeListCall& call);

} // namespace tavelorn
