#pragma once

#include "platform/values/record.h"

namespace tavelorn {

/// Gives the session the folders, the working date and the colour of a row of SYMAIN.
void enterFirm(const Record& firm);

/// Opens the firm's shared tables and the user's own files. Throws StorageError (Damaged) when the firm's
/// store is found damaged.
void opendata();
/// Closes them, and forgets the user and the current units. The user's files are deleted unless they are
/// kept.
void closedata(bool keepUserFiles);

} // namespace tavelorn
