#include "core/access/edit_lock.h"

#include "core/context/unit.h"
#include "core/messages.h"
#include "core/writes/write_context.h"
#include "handles/skuchb.h"
#include "handles/sylusk.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/tables/database.h"
#include "platform/tables/transaction.h"
#include "platform/tables/work_areas.h"
#include "platform/values/clock.h"

namespace tavelorn {
namespace {

constexpr Field<QString> ajmeno{"AJMENO"};
constexpr Field<int> pocopra{"POCOPRA"};

/// Locking changes nothing that the rules or the journal care about.
WriteContext lockingOnly() {
    WriteContext context;
    context.replica = true;
    context.upd_db_denik = true;
    return context;
}

/// Whose store holds the signs of life of the logins.
Database& usersDatabase() {
    return openTable(sylusk::table).database();
}

void tellWhoEdits(const QString& sessionId) {
    Cursor users = openTable(sylusk::table, "userident");
    users.seek(sessionId);
    const Alias holder{"lusk", users};
    Chyba("SYSTEM", 6);
}

void unlockOrdersOfItems(const Unit& unit, const DocumentNumber& document) {
    // The document's items and the orders' headers read in the transaction that gives the orders back, from
    // what the save's transactions kept, and all of it in one round trip
    unit.firm().store().sendingWhole([&] {
        Transaction transaction(unit.firm());
        std::set<DocumentNumber> sources;
        for (const Record& item : unit.open(skuchb::table, "cislouc").startingWith(document))
            sources.insert(DocumentNumber(item[skuchb::cislopz]));
        // An item entered in the document itself names it, which stays locked while its window is open.
        sources.erase(document);
        for (const DocumentNumber& source : sources) {
            const std::optional<Unit> sourceUnit = Unit::of(unit.firm(), source);
            if (!sourceUnit)
                continue;
            Cursor headers = sourceUnit->open(sypohb::table, "doklad");
            if (headers.seek(source))
                OdemkniD(headers);
        }
        transaction.commit();
    });
}

/// A login that a user's row names as their last, but that runs no more, ended without giving back what it
/// held. Asking after it clears away what it left of its sign of life.
bool hasEndedLeavingItsMark(const QString& holder) {
    if (holder.isEmpty() || sessionLives(holder))
        return false;
    Cursor users = openTable(sylusk::table, "userident");
    return users.seek(holder);
}

void unlockSourceOfNote(const Unit& unit, const DocumentNumber& note) {
    // The note's header and its source's read in the transaction that gives the source back, as above
    unit.firm().store().sendingWhole([&] {
        Transaction transaction(unit.firm());
        Cursor headers = unit.open(sypohb::table, "doklad");
        const DocumentNumber source =
            headers.seek(note) ? DocumentNumber(headers[sypohb::odoklad]) : DocumentNumber();
        if (!source.isEmpty() && headers.seek(source)) {
            // The mark of a login that ended stays for the next lock to take over; the order is only stamped.
            if (!hasEndedLeavingItsMark(headers[sypohb::ajmeno]))
                OdemkniD(headers);
            headers.update({{sypohb::datopra, Clock::now()}}, lockingOnly());
        }
        transaction.commit();
    });
}

} // namespace

Lock holdSessionSign(const QString& sessionId) {
    return Lock::signOfLife(usersDatabase(), sessionId);
}

bool sessionLives(const QString& sessionId) {
    // The id comes from stored data, and a store may keep the sign as a file of that name.
    const auto isPlain = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    if (sessionId.isEmpty() || !std::ranges::all_of(sessionId, isPlain))
        return false;

    return signLives(usersDatabase(), sessionId);
}

bool isEditedByOther(const Record& row) {
    return row[ajmeno] != session().gaktzamek && sessionLives(row[ajmeno]);
}

namespace {

/// Locks the row that `find` places `row` on, in one short transaction; false when it finds none.
bool lockFound(Cursor& row, const std::function<bool()>& find, CountEdit count) {
    const QString& mine = session().gaktzamek;
    QString holder;
    bool found = false, refused = false;
    // The row read again and written in one round trip, when it was read before and nobody wrote it since
    row.database().store().sendingWhole([&] {
        Transaction transaction(row.database());
        found = find();
        holder = found ? row[ajmeno] : QString();
        refused = found && isEditedByOther(row.record());
        if (found && !refused && holder != mine) {
            Changes changes{{ajmeno, mine}};
            if (count == CountEdit::Yes && row.has(pocopra))
                changes.emplace_back(pocopra, countedEdit(row[pocopra]));
            row.update(changes, lockingOnly());
        }
        transaction.commit();
    });

    if (refused)
        tellWhoEdits(holder);
    return found && !refused;
}

} // namespace

bool ZamkniD(Cursor& row, CountEdit count) {
    return lockFound(
        row,
        [&] {
            row.refresh();
            return true;
        },
        count);
}

bool ZamkniD(Cursor& rows, const KeyPieces& key, CountEdit count) {
    return lockFound(
        rows, [&] { return rows.seekKey(key); }, count);
}

namespace {

/// Clears the lock of the row that `find` places `rows` on, in one short transaction.
void unlockFound(Cursor& rows, const std::function<bool()>& find) {
    rows.database().store().sendingWhole([&] {
        Transaction transaction(rows.database());
        if (find() && !rows[ajmeno].isEmpty() && !isEditedByOther(rows.record()))
            rows.update({{ajmeno, ""}}, lockingOnly());
        transaction.commit();
    });
}

} // namespace

void OdemkniD(Cursor& row) {
    unlockFound(row, [&] {
        row.refresh();
        return true;
    });
}

void OdemkniD(Cursor& rows, const KeyPieces& key) {
    unlockFound(rows, [&] { return rows.seekKey(key); });
}

EditHold::EditHold(Cursor rows, const KeyPieces& key) : rows_(std::move(rows)) {
    if (!rows_.seekKey(key))
        return;
    const bool hadIt = rows_[ajmeno] == session().gaktzamek;
    held_ = ZamkniD(rows_);
    taken_ = held_ && !hadIt;
}

EditHold::~EditHold() {
    if (taken_)
        OdemkniD(rows_);
}

void UnLockSD(const Unit& unit, const QString& itemKind, const DocumentNumber& document) {
    if (!unit.moduleRow()[symods::issklad])
        return;
    if (itemKind == "UCHB")
        unlockOrdersOfItems(unit, document);
    else if (itemKind == "ZBHB")
        unlockSourceOfNote(unit, document);
}

} // namespace tavelorn
