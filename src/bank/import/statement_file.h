#pragma once

#include "platform/values/date.h"
#include "platform/values/decimal.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// The statement readers turn a bank's file into statement lines and the statement's figures. They know only
// values and files: the register's import frame makes work rows of what they deliver, checks and saves them.

namespace tavelorn::bank {

/// A reader's result: 0 when the file was read, else the number of the IMPORT message that the frame shows.
enum ReadResult : int { FileRead = 0, CannotOpen = 6, CannotPosition = 7, NotThisFormat = 11 };

/// The bank unit that a statement is read for (its row of SYJEDN00).
struct BankUnit {
    qint64 prefix = 0;   ///< UCET1
    qint64 number = 0;   ///< UCET2
    qint64 bankCode = 0; ///< UCET3
    /// The bank's text key of the account: FOB trimmed, or DOPRAVA trimmed when FOB is longer than 10.
    QString accountKey;
    QString currency;    ///< MENA
    Date lastStatement;  ///< LDAT
    Decimal balance;     ///< DEVSTAV, in the unit's currency
    Decimal homeBalance; ///< STAV
    Decimal paidOut;     ///< DEVVYD
    Decimal received;    ///< DEVPRIJ
    Date workingDate;    ///< the session's gdatum
};

/// The six figures of a statement that the frame checks against the unit (p_ldat … p_ndat).
struct StatementFigures {
    Date previousDate; ///< p_ldat: date of the statement that this one follows
    Decimal opening;   ///< p_pstav
    Decimal closing;   ///< p_stav: the bank's closing balance, compared with the lines where it is given
    /// Whether the file gave its closing balance; then opening + credit − debit of the rows must equal it.
    bool closingGiven = false;
    Decimal debit;      ///< p_debet: money paid out
    Decimal credit;     ///< p_kredit: money received
    Date statementDate; ///< p_ndat: when set, becomes the unit's LDAT after the save
};

/// One statement line: the fields of a work row that a reader sets. The reader keeps one of these as its row
/// buffer and appends copies of it, so a field that a line does not set keeps the previous line's value.
struct StatementLine {
    QString doklno;   ///< the bank's number of the transaction
    qint64 vypno = 0; ///< statement number
    Date vystdat;     ///< date of the line
    Date phdat;       ///< date of the accounting case, as a rule equal to vystdat
    /// The date of the exchange rate (KURZMN) of the line's currency; the statement's date as a rule.
    Date rateDate;
    Decimal devcastka;  ///< in the unit's currency; negative for a reversal
    bool ucstr = false; ///< true: credit, money received ("Příjem"); false: debit ("Výdej")
    qint64 cucet1 = 0, cucet2 = 0, cucet3 = 0; ///< counter-account: prefix, number, bank code
    QString vsymbol, ksymbol, ssymbol;
    QString nazev; ///< counter-party's name or a note
    QString popis;
};

/// What one reading of a statement file delivers, and its ways back to the frame.
struct StatementImport {
    BankUnit unit;
    StatementFigures figures;
    StatementLine buffer;
    std::vector<StatementLine> lines;
    /// Set by the formats that move the unit's last statement date themselves.
    std::optional<Date> newLastStatement;
    /// What in the file made the reader refuse it: the record or line and what is wrong there, in words
    /// for the user ("řádek 7: částka „12,3x“ není číslo").
    QString refusal;
    /// Statements of the unit's account begun so far.
    int statements = 0;

    /// Shows IMPORT 12 (a statement of another account) or 13 (a line of another account).
    std::function<void(int message)> tell = [](int) {};
    /// The read position, after each statement and each skipped record, for the progress bar.
    std::function<void(qint64 position, qint64 size)> progress = [](qint64, qint64) {};
    /// Whether the unit's header table holds a line with this transaction number (DOKLNO).
    std::function<bool(const QString& doklno)> recorded = [](const QString&) { return false; };

    /// The buffer set up as every reading starts: counter bank code from the unit, dates from the working
    /// date.
    void startBuffer();
    /// The figures as the next statement of the unit's account begins, with its previous date and opening
    /// balance. A file of several consecutive statements follows on the unit with its first one, so a later
    /// statement keeps those figures. It must take up the closing balance of the one before: answers what is
    /// wrong when it does not, for the refusal, else nothing.
    std::optional<QString> beginStatement(Date previous, const Decimal& opening);
    /// The closing balance and date of the statement just read, which stand for the file's once it ends.
    void endStatement(const Decimal& closing, Date date);
    /// Appends a copy of the buffer as the next row.
    void append() { lines.push_back(buffer); }
    /// Whether an account is the unit's own.
    bool isOwn(qint64 prefix, qint64 number, qint64 bankCode) const;
};

/// An amount as a message shows it, in Czech, its groups of thousands kept on one line.
QString shownAmount(const Decimal& amount);

/// A statement reader, called with the chosen file's full path.
using StatementReader = int (*)(const QString& path, StatementImport& import);

/// The bytes of a statement file, read in one piece, with a position. Statement files are small (10,000 lines
/// are about 1.3 MB), so nothing is streamed.
class ByteReader {
public:
    explicit ByteReader(QByteArray bytes) : bytes_(std::move(bytes)) {}
    /// Nothing when the file cannot be opened or read.
    static std::optional<ByteReader> open(const QString& path);

    qint64 size() const { return bytes_.size(); }
    qint64 position() const { return position_; }
    bool atEnd() const { return position_ >= bytes_.size(); }
    void seek(qint64 position) { position_ = std::clamp<qint64>(position, 0, bytes_.size()); }

    /// Up to `count` bytes; fewer at the end.
    QByteArray read(qint64 count);
    /// The next line without its end (CR LF, CR or LF), at most `maxLength` bytes: a longer line comes as
    /// further pieces. The last line counts even without an end. Nothing at the end of the bytes.
    std::optional<QByteArray> readLine(qint64 maxLength);
    /// Whether the line last read stopped at its maximum length before its end.
    bool lineWasCut() const { return cut_; }
    /// Whether the line last read stopped at a line end, which the last line of a file cut short lacks.
    bool lineWasEnded() const { return ended_; }
    /// The number, counted from 1, of the line in which the line last read began, for a message.
    int lineNumber() const;
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
    qint64 position_ = 0;
    bool cut_ = false;
    bool ended_ = false;
    qint64 lineStart_ = 0;
};

/// The file of a reading, with the progress bar set to its start; nothing when it cannot be read (result 6).
std::optional<ByteReader> openStatement(const QString& path, StatementImport& import);
/// Moves the progress bar to the read position.
void showProgress(StatementImport& import, const ByteReader& file);

// Fields of fixed width; `from` counts from 1, as the banks' layouts do, and a field past the end is empty.

/// The bytes of positions from .. from+length-1.
QByteArray slice(const QByteArray& record, int from, int length);
/// Text in code page 1250, trimmed.
QString text(QByteArrayView bytes);
/// The whole number of the digits in the field (blanks and leading zeros allowed); nothing for other bytes.
std::optional<qint64> wholeNumber(QByteArrayView bytes);
/// The whole number that text begins with, after blanks and a sign, as the banks' own programs took a number
/// out of a piece of text: 0 when it does not begin so; nothing when its digits do not fit 18.
std::optional<qint64> leadingWhole(QByteArrayView bytes);
/// An amount written in whole hundredths, such as "000000012345" for 123.45.
std::optional<Decimal> hundredths(QByteArrayView bytes);
/// An amount written with a decimal point or comma, a sign in front or behind, and blanks; nothing when it is
/// not one.
std::optional<Decimal> amount(QByteArrayView bytes);
/// A symbol that is kept as a number: the digits of leadingWhole() without leading zeros, so "0" when there
/// are none.
QString numericSymbol(QByteArrayView bytes);
/// DDMMYY, YYMMDD and YYYYMMDD; a two-digit year is the one of the working year's century rule. Nothing for a
/// day that does not exist; the empty date for all zeros or blanks.
std::optional<Date> dateDDMMYY(QByteArrayView bytes);
std::optional<Date> dateYYMMDD(QByteArrayView bytes);
std::optional<Date> dateYYYYMMDD(QByteArrayView bytes);
std::optional<Date> dateDDMMYYYY(QByteArrayView bytes);
/// "31.12.2025" or "31.12.25", as a Czech statement prints it.
std::optional<Date> dateDotted(QByteArrayView bytes);
/// Day, month and year of one or more digits between separators, such as "31/12/25".
std::optional<Date> dateSeparated(QByteArrayView bytes, char separator);

} // namespace tavelorn::bank
