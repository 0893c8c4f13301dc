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

/// A route statement's number is 1 to `lastStatement`; 0 is none yet.
constexpr int lastStatement = 99999;
/// A statement has twenty numbers for its loadings and twenty for the goods brought back, and `lastSequence`
/// for its machines' lines and their components.
constexpr int lastAttempt = 20;
constexpr int lastSequence = 999;

/// One above every statement that the documents hold, without counting it out.
int nextStatementNumber(const StatementUnits& units);
/// The next number of the statement counter (LASTEX of unit SP 01), counted on under the unit row's lock so
/// that two windows never take the same. A counter that has given out none yet starts above every statement
/// that the documents hold, as does a firm without the unit row. 0 when the numbers are used up.
int takeStatementNumber(const StatementUnits& units);

/// The number of a transfer line: "SP01" + eight digits of attempt × 100000 + statement, or of attempt ×
/// 110000 + statement for the goods brought back.
QString transferNumber(bool back, int attempt, int statement);
/// The number of a machine's line, its components or its twin: the kind + eight digits of statement × 1000 +
/// sequence.
QString sequenceNumber(const QString& kind, int statement, int sequence);
/// The sequence of such a line, its last three digits.
int sequenceOf(const QString& doklad);
/// The statement of a line's number; a transfer's is read as a loading or as goods brought back.
int statementOf(const QString& doklad, bool back = false);
/// The highest sequence of the statement's saved machines' and components lines; 0 when none is saved.
int savedSequence(const StatementUnits& units, int statement);
/// Whether a saved document of the statement units carries the line's number already.
bool isTaken(const StatementUnits& units, const QString& doklad);

/// The work cursor of a statement's lines (DOKLAD, DATUM, PRKOD, AUTOMAT, the counters, takings, POPIS, KOD1,
/// MNOZ1 .. KOD30, MNOZ30, locations, ZMENA), with ULOZENO, the document that a line was saved as, and ZPET,
/// whether a transfer brings goods back, which its number alone does not always tell.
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

/// The locations of a statement as its saved lines tell them: the store its goods come from and the car.
struct StatementPlaces {
    QString source;
    QString route;
    /// The issue date of the statement's last document: its last machine's line, else what came back, else
    /// its last loading; empty when none was found.
    Date issued;
    /// Whether any document of the statement was found.
    bool saved = false;
};

/// Fills the lines from the saved documents of the statement, found by its whole number: what was loaded
/// into the car, then each machine's line followed by its twin when the machine is of the VENDO kind, with
/// the components lines among them in their sequence, and what came back. A statement saved without a
/// loading is still that of its car: the one its machines were filled from or its return left. The store that
/// the loadings leave tells a transfer of the statement from another statement's of the same digits.
StatementPlaces loadStatement(const StatementUnits& units, int statement, Cursor& lines,
                              const QString& store = {});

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
