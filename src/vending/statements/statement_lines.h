#pragma once

#include "core/context/unit.h"

namespace tavelorn {

/// Where a firm keeps its route statements: the machines' statements are internal documents of ID02, the
/// goods taken on the route are transfers of SP01.
struct StatementUnits {
    Unit statements;
    Unit transfers;

    static StatementUnits of(Database& firm);
};

/// The route statement's number, six digits, as the first part of its lines' numbers.
QString statementNumber(const QString& typed);
/// The number that no saved statement has yet.
QString nextStatementNumber(const StatementUnits& units);

/// The work cursor of a statement's lines (DOKLAD, AUTOMAT, PRKOD, the counters, takings, KOD1 .. KOD30,
/// MNOZ1 .. MNOZ30, locations, ZMENA), and ULOZENO, the document that a line was saved as.
Cursor makeStatementLines();
constexpr int statementSlots = 30;

/// The fields of a line's item codes and quantities, from 1.
QString kodField(int slot);
QString mnozField(int slot);
/// A field of a line as text.
QString lineText(const Record& line, const QString& field);
/// Whether a header of the unit is a document saved from a statement line of the kind, and not some document
/// of another installation that kept its own number in EXDOKLAD.
bool isLineOf(const Record& header, const Unit& unit, const QString& kind);

/// The counter of a machine's statement before the visit: that of the machine's statement before it, else
/// the reading that the statement took from the register, else the register's while its reading is older than
/// the statement; 0 when none is known.
Decimal previousCounter(const Unit& unit, const Record& header);

/// Whether a header is saved from a components line, which has no counter, takings or tokens of its own.
bool listsComponents(const Record& header);

/// A line's position has two digits, and a number of the line cursor holds no more.
constexpr int lastPosition = 99;
/// The line number of a kind ("SP01", "ID01") at a position of the statement, 1 to `lastPosition`.
QString lineNumber(const QString& kind, const QString& statement, int position);

/// Fills the lines from the saved documents of the statement: what was loaded into the car, then each
/// machine's line followed by its twin when the machine is of the VENDO kind, and what came back, in the
/// order of their positions. A statement without a loading starts with a new one from the source location to
/// the car that its saved lines were filled from or brought back, the route when nothing is saved yet.
void loadStatement(const StatementUnits& units, const QString& statement, Cursor& lines,
                   const QString& source, const QString& route);

/// What saving a statement came to.
struct StatementSave {
    int saved = 0;
    /// The lines that were not saved; they stay marked changed.
    QStringList failed;
};

/// Which of the lines marked changed a save writes.
enum class SavedLines {
    All,
    /// The loadings and returns only, whose goods the lines after them fill machines from.
    Transfers,
};

/// Writes every line marked changed as its document, a machine's line together with its twin; or only the
/// transfers among them.
StatementSave saveStatement(const StatementUnits& units, Cursor& lines, SavedLines which = SavedLines::All);

} // namespace tavelorn
