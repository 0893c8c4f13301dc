#include "bank/import/fixed_records.h"

#include "platform/values/code_page.h"
#include "platform/values/text.h"

namespace tavelorn::bank {
namespace {

/// A field that is no number, or has too many digits for one, reads as 0.
qint64 numberOf(QByteArrayView bytes) {
    return leadingWhole(bytes).value_or(0);
}

void moveBar(StatementImport& import, const ByteReader& file) {
    import.progress(file.position(), std::max<qint64>(file.size(), 1));
}

/// What the bank wrote, leading blanks included.
QString asItStands(QByteArrayView bytes) {
    return trimmedRight(decode(bytes));
}

Date Datum(const QByteArray& line, int from) {
    return dateYYYYMMDD(slice(line, from, 8)).value_or(Date());
}

// Records of 475 bytes

constexpr qint64 recordSize = 475;
/// A file may carry a line of this many bytes beyond its whole records.
constexpr qint64 extraLine = 17;
constexpr qint64 kbePiece = 500;

/// An amount of the head: fifteen digits of whole hundredths and a sign, where a blank means plus.
Decimal Castka(const QByteArray& line, int from) {
    const Decimal value = Decimal::fromScaled(numberOf(slice(line, from, 15)), 2);
    return slice(line, from + 15, 1) == "-" ? -value : value;
}

/// Reads the records of one file, a statement after another.
class KbeReading {
public:
    KbeReading(ByteReader& file, StatementImport& import) : file_(file), import_(import) {}

    /// Whether every item could be read; an item of an unknown kind makes the file unreadable.
    bool KontrZust() {
        next(); // the first line is the file's own, whatever it holds
        std::optional<QByteArray> line = next();
        while (line && !unreadable_)
            line = line->startsWith("51") ? statement(*line) : next();
        const qint64 size = std::max<qint64>(file_.size(), 1);
        import_.progress(size, size);
        return !unreadable_;
    }

private:
    std::optional<QByteArray> next() {
        std::optional<QByteArray> line = file_.readLine(kbePiece);
        moveBar(import_, file_);
        return line;
    }

    /// Reads a head and its items, and gives the line after them.
    std::optional<QByteArray> statement(const QByteArray& head) {
        if (numberOf(slice(head, 3, 6)) != import_.unit.prefix ||
            numberOf(slice(head, 9, 10)) != import_.unit.number) {
            import_.tell(12);
            return next(); // its items are passed over as lines of no statement
        }
        takeHead(head);
        std::optional<QByteArray> line = next();
        bool items = false;
        for (; line && line->startsWith("52") && !unreadable_; line = next()) {
            items = true;
            NactiPol(*line);
        }
        if (!items)
            appendEmptyStatement();
        return line;
    }

    void takeHead(const QByteArray& head) {
        const Date statementDate = Datum(head, 19);
        import_.figures.previousDate = Datum(head, 30);
        import_.figures.opening = Castka(head, 43);
        import_.figures.closing = Castka(head, 59);
        import_.figures.debit = Castka(head, 75);
        import_.figures.credit = Castka(head, 91);
        StatementLine& row = import_.buffer;
        row.vypno = numberOf(slice(head, 27, 3));
        row.vystdat = row.phdat = row.rateDate = statementDate;
    }

    /// A statement without items still gives the frame its figures, through one row of nothing.
    void appendEmptyStatement() {
        StatementLine& row = import_.buffer;
        row.cucet1 = row.cucet2 = row.cucet3 = 0;
        row.devcastka = Decimal();
        row.ucstr = false;
        row.doklno.clear();
        row.vsymbol.clear();
        row.ksymbol.clear();
        row.ssymbol.clear();
        row.nazev.clear();
        row.phdat = row.vystdat;
        import_.append();
    }

    /// One item. A transaction code that says neither side nor sign leaves the file unread: taking the side
    /// of the item before, as a guess, could balance a wrong statement.
    void NactiPol(const QByteArray& item) {
        if (numberOf(slice(item, 8, 6)) != import_.unit.prefix ||
            numberOf(slice(item, 14, 10)) != import_.unit.number) {
            import_.tell(13);
            return;
        }
        const QByteArray code = slice(item, 47, 1);
        if (code.size() != 1 || code[0] < '0' || code[0] > '3') {
            unreadable_ = true;
            return;
        }
        StatementLine& row = import_.buffer;
        row.cucet1 = numberOf(slice(item, 24, 6));
        row.cucet2 = numberOf(slice(item, 30, 10));
        row.cucet3 = numberOf(slice(item, 40, 7));
        row.ucstr = code[0] == '1' || code[0] == '3';
        const Decimal amount = Decimal::fromScaled(numberOf(slice(item, 51, 15)), 2);
        row.devcastka = code[0] >= '2' ? -amount : amount;
        row.doklno = text(slice(item, 98, 20));
        row.vsymbol = numericSymbol(slice(item, 128, 10));
        row.ksymbol = asItStands(slice(item, 138, 10));
        row.ssymbol = asItStands(slice(item, 148, 10));
        row.phdat = Datum(item, 176);
        row.nazev = text(slice(item, 440, 30));
        import_.append();
    }

    ByteReader& file_;
    StatementImport& import_;
    bool unreadable_ = false;
};

// Lines keyed by the account

constexpr qint64 rfgFirstPiece = 1024;
constexpr qint64 rfgPiece = 500;
constexpr char separator = '\x04';

/// Field k of the separated part: the text before the k-th separator, or after the last one for the last.
QByteArray separated(const QByteArray& line, int k) {
    const QList<QByteArray> fields = line.split(separator);
    return k >= 1 && k <= fields.size() ? fields[k - 1] : QByteArray();
}

/// The last ten characters are the number, those before them the prefix.
void setCounterAccount(StatementLine& row, QByteArrayView account) {
    account = account.trimmed();
    const qsizetype prefixLength = std::max<qsizetype>(account.size() - 10, 0);
    row.cucet1 = numberOf(account.first(prefixLength));
    row.cucet2 = numberOf(account.sliced(prefixLength));
}

bool startsWithAccountKey(const ByteReader& file, const QString& accountKey) {
    const QByteArray key = encode(accountKey.leftJustified(10, u' ', true));
    return !accountKey.trimmed().isEmpty() && file.bytes().left(10) == key;
}

bool isBlankLine(const QByteArray& line) {
    return std::ranges::all_of(line, [](char c) { return c == ' '; });
}

/// The fixed positions end with the balance.
constexpr int fixedPart = 104;

/// Fills the row of one line and gives its balance after it; nothing when a line ends within its fixed part
/// or an amount cannot be read, since a statement whose figures come from its own lines has nothing else to
/// catch a misread line by.
std::optional<Decimal> fillRfgLine(StatementLine& row, const QByteArray& line) {
    if (line.size() < fixedPart)
        return std::nullopt;
    const std::optional<Decimal> lineAmount = amount(slice(line, 75, 15));
    const std::optional<Decimal> balance = amount(slice(line, 90, 15));
    if (!lineAmount || !balance)
        return std::nullopt;
    row.vypno = numberOf(slice(line, 39, 5));
    row.vystdat = row.phdat = row.rateDate = Datum(line, 57);
    row.ucstr = slice(line, 73, 2).startsWith('C');
    row.devcastka = *lineAmount;
    row.nazev = text(separated(line, 8));
    setCounterAccount(row, separated(line, 9));
    const QByteArray symbol = separated(line, 15).trimmed();
    row.vsymbol = text(symbol.isEmpty() ? separated(line, 16) : symbol);
    return balance;
}

/// Reads every line that is not blank, the last one too; false when one of them cannot be read.
bool KontrZust(ByteReader& file, StatementImport& import) {
    StatementFigures& figures = import.figures;
    bool first = true;
    for (std::optional<QByteArray> line;
         (line = file.readLine(file.position() == 0 ? rfgFirstPiece : rfgPiece));) {
        if (file.lineWasCut())
            return false;
        if (isBlankLine(*line)) {
            moveBar(import, file);
            continue;
        }
        const std::optional<Decimal> balance = fillRfgLine(import.buffer, *line);
        if (!balance)
            return false;
        const StatementLine& row = import.buffer;
        (row.ucstr ? figures.credit : figures.debit) += row.devcastka;
        if (first) {
            figures.previousDate = import.unit.lastStatement;
            figures.opening = row.ucstr ? *balance - row.devcastka : *balance + row.devcastka;
            first = false;
        }
        figures.closing = *balance;
        import.append();
        moveBar(import, file);
    }
    return true;
}

/// A file that turns out unreadable part-way gives nothing, so no part of it can pass for the statement.
int refuseHalfRead(StatementImport& import, const ByteReader& file) {
    import.lines.clear();
    import.figures = StatementFigures{};
    import.refusal = "řádek " + QString::number(file.lineNumber()) + " neodpovídá rozložení výpisu";
    return NotThisFormat;
}

} // namespace

int baimpkbe(const QString& path, StatementImport& import) {
    std::optional<ByteReader> file = ByteReader::open(path);
    if (!file)
        return CannotOpen;
    moveBar(import, *file);
    if (file->size() % recordSize != 0 && file->size() % recordSize != extraLine) {
        import.refusal = QString("má %1 bajtů, což nejsou celé záznamy výpisu").arg(file->size());
        return NotThisFormat;
    }
    file->seek(0);
    import.startBuffer();
    KbeReading reading(*file, import);
    return reading.KontrZust() ? FileRead : refuseHalfRead(import, *file);
}

int baimprfg(const QString& path, StatementImport& import) {
    std::optional<ByteReader> file = ByteReader::open(path);
    if (!file)
        return CannotOpen;
    moveBar(import, *file);
    if (!startsWithAccountKey(*file, import.unit.accountKey)) {
        import.refusal = "nezačíná klíčem účtu jednotky " + import.unit.accountKey;
        return NotThisFormat;
    }
    file->seek(0);
    import.startBuffer();
    return KontrZust(*file, import) ? FileRead : refuseHalfRead(import, *file);
}

} // namespace tavelorn::bank
