#pragma once

#include "core/context/unit.h"
#include "documents/saving/save_document.h"

#include <optional>

namespace tavelorn {

// The order changes of a run that comes back in parts: the order's main product line and its serial row cut
// down or raised in place, and a new production order made for a part of the run. The caller holds one
// guarded transaction over all of it, so that a save changes the old order and makes the new one together, or
// does neither.

/// The order's live main product line: the product received into stock, not cancelled.
std::optional<Record> mainLineOf(const Unit& unit, const DocumentNumber& order);

/// The S/N of a job taken in on a day: the S/N without "(" + the day + ")" wherever it stands, so that
/// "SPH(05.01.2026) B7" of 5 January gives "SPH B7"; nothing else is trimmed.
QString withoutDay(const QString& serial, Date day);

/// The new quantity of a line's levels: each of MNOBJE, MNREZE, MNBLOK and MNPOVO that holds anything.
enum class LevelChange { Set, Add };

/// Changes the stored main product line in place: MNOZ and its levels set to `quantity` (or raised by it),
/// and its first live serial row the same, with `serial` as its S/N when one is given.
void changeMainLine(const Unit& unit, const Record& line, const Decimal& quantity, LevelChange change,
                    const std::optional<QString>& serial = std::nullopt);

/// Gives the first live serial row of the main product line another S/N, its quantity as it is.
void renameMainLine(const Unit& unit, const Record& line, const QString& serial);

/// Gives the main product line and its first live serial row the product's code.
void recodeMainLine(const Unit& unit, const Record& line, const QString& product);

/// Gives the main product line a serial row of its own under `serial`, of its whole quantity, unless it has
/// one that no invoice item names.
void numberMainLine(const Unit& unit, const Record& line, const QString& serial);

/// The lines of a production order that is being made, in working copies under provisional keys that its
/// save replaces by keys of its own: module and unit, eight "Z" and the row's place in the copy.
class NewOrderLines {
public:
    explicit NewOrderLines(const Unit& unit);

    /// A main product line copied from `main` for `quantity` at the working date, with its serial row of
    /// `serial` and a copy of the components of the line itself; its other values from `header`, and `also`
    /// over them.
    void addMainLine(const Record& main, const Record& header, const Decimal& quantity, const QString& serial,
                     const Changes& also = {});
    /// A line as it is given, under a new key; answers the key.
    QString addLine(Record line);
    /// A serial row for the line of `key`.
    void addSerialRow(const QString& key, const Record& line, const QString& serial, const Decimal& quantity);
    Cursor& items() { return items_; }

    /// Inserts `header` as a new order, numbered by the rules, held by this session, and stores the lines
    /// into it. Answers the header as it was inserted, or nothing when a line was refused; the caller's
    /// transaction then takes it all back.
    std::optional<Record> insertOrder(Record header, const SaveOptions& options = {});

    /// The lines stored into an existing order; false when a line was refused.
    bool saveInto(const DocumentNumber& order, const SaveOptions& options = {});

private:
    QString newKey();

    Unit unit_;
    Cursor items_;
    Cursor serials_;
    Cursor components_;
    int added_ = 0;
};

/// An order's stored line as a new line of the same values, its key and its sums of what followed left out.
Record copyOfLine(const Cursor& copy, const Record& line);

} // namespace tavelorn
