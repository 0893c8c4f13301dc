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

/// POCOPRA after one more edit. A negative count is a block, set perhaps by another user while the row was
/// edited; counting the edit must not lift it, so it stays as it is.
inline int countedEdit(int count) {
    return count < 0 ? count : count + 1;
}

/// Locks the current row for editing by this login, and counts the edit in POCOPRA when asked to. When
/// another login has the row, it tells the user who and answers false.
bool ZamkniD(Cursor& row, CountEdit count = CountEdit::No);
/// Locks the row of these keys in `rows`, as ZamkniD() does, found within the transaction that locks it, as
/// OdemkniD() below finds it; false also when there is none.
bool ZamkniD(Cursor& rows, const KeyPieces& key, CountEdit count = CountEdit::No);
/// Unlocks the current row, unless the lock is that of another login that still lives.
void OdemkniD(Cursor& row);
/// Unlocks the row of these keys in `rows`, as OdemkniD() does, found within the transaction that unlocks
/// it: where that row was read or written in a transaction before, the two are one round trip to a server.
void OdemkniD(Cursor& rows, const KeyPieces& key);
/// Whether another login that still lives has this row locked.
bool isEditedByOther(const Record& row);

/// A stored row held under this login's edit lock for as long as the hold lives, as the row's own window
/// holds it, so that a routine rewriting the row never does so while another user edits it. A lock that this
/// login had on the row before, as an open window of its own has, stays when the hold ends.
class EditHold {
public:
    /// Locks the first row of `rows` with this key. Not held when there is none, or when another login has
    /// it, which the user is told.
    EditHold(Cursor rows, const KeyPieces& key);
    ~EditHold();
    EditHold(const EditHold&) = delete;
    EditHold& operator=(const EditHold&) = delete;

    bool held() const { return held_; }

private:
    Cursor rows_;
    bool held_ = false;
    bool taken_ = false; ///< whether the lock is this hold's own, to be given back
};

/// After a stock document is saved, unlocks the documents that it was filled from. `itemKind` is the kind of
/// its items, "UCHB" or "ZBHB".
void UnLockSD(const Unit& unit, const QString& itemKind, const DocumentNumber& document);

} // namespace tavelorn
