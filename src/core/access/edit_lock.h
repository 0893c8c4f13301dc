#pragma once

#include "platform/tables/cursor.h"
#include "platform/tables/lock.h"

namespace tavelorn {

class Unit;

// A row that somebody has open for editing carries the id of their login in AJMENO. The lock is worth only as
// much as that login's sign of life, so a crash locks nothing for good.

/// Holds the sign of life of a login for as long as the lock lives, in the store of the users, where every
/// workstation sees it. Refused when that id's sign is held already.
Lock holdSessionSign(const QString& sessionId);
/// Whether that login still lives. What one that has died left of its sign is cleared away.
bool sessionLives(const QString& sessionId);

enum class CountEdit { No, Yes };

/// Locks the current row for editing by this login, and counts the edit in POCOPRA when asked to. When
/// another login has the row, it tells the user who and answers false.
bool ZamkniD(Cursor& row, CountEdit count = CountEdit::No);
/// Unlocks the current row, unless the lock is that of another login that still lives.
void OdemkniD(Cursor& row);
/// Whether another login that still lives has this row locked.
bool isEditedByOther(const Record& row);

/// After a stock document is saved, unlocks the documents that it was filled from. `itemKind` is the kind of
/// its items, "UCHB" or "ZBHB".
void UnLockSD(const Unit& unit, const QString& itemKind, const DocumentNumber& document);

} // namespace tavelorn
