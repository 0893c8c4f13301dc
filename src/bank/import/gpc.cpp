#include "bank/import/gpc.h"

namespace tavelorn::bank {
namespace {

constexpr int recordLength = 128;
constexpr int storedLength = recordLength + 2; // with CR LF
// A line of a damaged file may be of any length; it is read in pieces of this many bytes.
constexpr int longestPiece = 4096;

enum class PreviousDate { FromHeader, FromUnit, OwnRule };

struct Member {
    bool reordered;        // the account's digits in the bank's internal order
    int bankCodeAt;        // in the constant-symbol field, counted from 1
    bool moreLineTypes;    // "076" to "079" belong to the statement too
    bool lineDates;        // a row takes the line's own date, with the century of the working year
    PreviousDate previous; // where p_ldat comes from
    bool statementDate;    // p_ndat is the statement's date
    bool lfRecords;        // reads records separated by LF alone too
    bool closingRow;       // a row of 0 after each statement's lines
    bool movesLastDate;    // moves LDAT itself after an empty reading that fits the unit
};

/// What makes the file unreadable as GPC, in words for the user; the reading then delivers nothing.
struct Damaged {
    QString what;
    /// Whether it is a fault of the record last read, which the message then names.
    bool ofRecord = true;
};

/// A field's bytes as the user may read them in a message.
QString shown(const QByteArray& field) {
    return "„" + text(field) + "“";
}

struct Account {
    qint64 prefix = 0;
    qint64 number = 0;
};

Account accountOf(const QByteArray& field, bool reordered) {
    QByteArray digits = field;
    if (reordered) {
        // c11..c16 c5..c9 c4 c10 c2 c3 c1
        static constexpr int order[] = {11, 12, 13, 14, 15, 16, 5, 6, 7, 8, 9, 4, 10, 2, 3, 1};
        digits.resize(16);
        for (int at = 0; at < 16; ++at)
            digits[at] = field[order[at] - 1];
    }
    const std::optional<qint64> prefix = wholeNumber(digits.left(6));
    const std::optional<qint64> number = wholeNumber(digits.mid(6, 10));
    if (!prefix || !number)
        throw Damaged{"číslo účtu " + shown(field) + " není číslo"};
    return {*prefix, *number};
}

Decimal signedAmount(const QByteArray& record, int from) {
    const std::optional<Decimal> value = hundredths(slice(record, from, 14));
    if (!value)
        throw Damaged{QString("částka %1 v pozicích %2–%3 není číslo")
                          .arg(shown(slice(record, from, 14)))
                          .arg(from)
                          .arg(from + 13)};
    return slice(record, from + 14, 1) == "-" ? -*value : *value;
}

/// The variable symbol as a whole number without leading zeros; "0" for a field of zeros or blanks.
QString variableSymbol(const QByteArray& field) {
    qint64 value = 0;
    int at = 0;
    while (at < field.size() && field[at] == ' ')
        ++at;
    for (; at < field.size() && field[at] >= '0' && field[at] <= '9'; ++at)
        value = value * 10 + (field[at] - '0');
    return QString::number(value);
}

/// The date DDMMYY at a record's position; the empty date for a field of zeros or blanks. A day that no
/// calendar has is damage: its rows would be dated nothing, and posted so.
Date dateOf(const QByteArray& record, int from, const Member& member, const Date& workingDate) {
    const QByteArray field = slice(record, from, 6);
    std::optional<Date> date = dateDDMMYY(field);
    if (member.lineDates && !(date && date->isEmpty()))
        date =
            field.size() == 6
                ? dateDDMMYYYY(field.left(4) + QByteArray::number(workingDate.year() / 100) + field.mid(4, 2))
                : std::nullopt;
    if (!date)
        throw Damaged{
            QString("datum %1 v pozicích %2–%3 neexistuje").arg(shown(field)).arg(from).arg(from + 5)};
    return *date;
}

/// Records of 128 bytes each followed by LF become records followed by CR LF, and those of other types go.
QByteArray withCrLf(const QByteArray& bytes) {
    QByteArray result;
    for (qsizetype at = 0; at < bytes.size(); at += recordLength + 1) {
        const QByteArray record = bytes.mid(at, recordLength);
        if (record.startsWith("07") && record.size() >= 3 && record[2] >= '4' && record[2] <= '9')
            result += record.leftJustified(recordLength, ' ') + "\r\n";
    }
    return result;
}

/// The bytes to read, or nothing when the file is not GPC.
std::optional<QByteArray> gpcBytes(QByteArray bytes, const Member& member) {
    if (bytes.size() % storedLength == 0)
        return bytes;
    if (!bytes.startsWith("074"))
        return std::nullopt;
    if (!member.lfRecords)
        return bytes;
    if (bytes.size() > recordLength && bytes[recordLength] == '\n')
        return withCrLf(bytes);
    return std::nullopt;
}

class GpcReading {
public:
    GpcReading(const Member& member, StatementImport& import, ByteReader& file)
        : member_(member), import_(import), file_(file) {}

    void run() {
        import_.startBuffer();
        while (std::optional<QByteArray> record = file_.readLine(longestPiece)) {
            ++record_;
            if (record->startsWith("074"))
                statement(*record);
            else if (isFormatType(*record))
                skipped();
            else if ((!record->isEmpty() && *record != "\x1a") || !file_.atEnd())
                // Random bytes, another code page or a record wiped out would else pass for a quiet day; an
                // old program's end-of-file mark after the last record is no record.
                throw Damaged{"není záznam výpisu GPC (začíná typem 074 až 079)"};
        }
        if (!headerSeen_)
            throw Damaged{"v souboru není hlavička výpisu (záznam 074)", false};
        if (member_.movesLastDate)
            moveLastDate();
    }

    /// The number of the record last read, counted from 1.
    int record() const { return record_; }

private:
    static QByteArray whole(const QByteArray& record) {
        if (record.size() != recordLength)
            throw Damaged{QString("má %1 znaků místo %2").arg(record.size()).arg(recordLength)};
        return record;
    }

    static bool isFormatType(const QByteArray& record) {
        return record.size() >= 3 && record.startsWith("07") && record[2] >= '4' && record[2] <= '9';
    }

    bool isOwn(const QByteArray& record) const {
        const Account own = accountOf(slice(record, 4, 16), member_.reordered);
        return own.prefix == import_.unit.prefix && own.number == import_.unit.number;
    }

    bool isLineType(const QByteArray& record) const {
        if (record.startsWith("075"))
            return true;
        return member_.moreLineTypes && record.size() >= 3 && record.startsWith("07") && record[2] >= '6' &&
               record[2] <= '9';
    }

    void skipped() { import_.progress(file_.position(), file_.size()); }

    void statement(const QByteArray& read) {
        const QByteArray header = whole(read);
        headerSeen_ = true;
        if (!isOwn(header)) {
            import_.tell(12);
            skipped();
            return;
        }
        StatementFigures& figures = import_.figures;
        // A member that takes the previous date from the unit does not read the header's.
        const Date previous = member_.previous == PreviousDate::FromUnit
                                  ? import_.unit.lastStatement
                                  : dateOf(header, 40, member_, import_.unit.workingDate);
        // A file of several statements follows on the unit with its first, and its totals are theirs.
        const std::optional<QString> gap = import_.beginStatement(previous, signedAmount(header, 46));
        if (gap)
            throw Damaged{*gap};
        import_.endStatement(signedAmount(header, 61), Date());
        figures.debit += signedAmount(header, 76);
        figures.credit += signedAmount(header, 91);
        const std::optional<qint64> number = wholeNumber(slice(header, 106, 3));
        if (!number)
            throw Damaged{"číslo výpisu " + shown(slice(header, 106, 3)) + " není číslo"};
        const Date date = dateOf(header, 109, member_, import_.unit.workingDate);
        if (member_.statementDate)
            figures.statementDate = date;
        lastStatement_ = date;
        StatementLine& row = import_.buffer;
        row.vypno = *number;
        row.vystdat = row.phdat = row.rateDate = date;
        lines();
        if (member_.previous == PreviousDate::OwnRule && !continues())
            figures.previousDate = import_.unit.lastStatement;
        if (member_.closingRow)
            closingRow();
        import_.progress(file_.position(), file_.size());
    }

    void lines() {
        while (!file_.atEnd()) {
            const qint64 start = file_.position();
            std::optional<QByteArray> record = file_.readLine(longestPiece);
            if (!record || !isLineType(*record)) {
                file_.seek(start);
                return;
            }
            ++record_;
            if (!record->startsWith("075"))
                continue;
            const QByteArray line = whole(*record);
            if (!isOwn(line)) {
                import_.tell(13);
                skipped();
                continue;
            }
            read(line);
            import_.append();
        }
    }

    void read(const QByteArray& line) {
        StatementLine& row = import_.buffer;
        const Account counter = accountOf(slice(line, 20, 16), member_.reordered);
        row.cucet1 = counter.prefix;
        row.cucet2 = counter.number;
        row.doklno = text(slice(line, 36, 13));
        const std::optional<Decimal> amount = hundredths(slice(line, 49, 12));
        const QByteArray code = slice(line, 61, 1);
        if (!amount)
            throw Damaged{"částka " + shown(slice(line, 49, 12)) + " není číslo"};
        if (code.size() != 1 || !QByteArray("1245").contains(code[0]))
            throw Damaged{"kód účtování " + shown(code) + " není 1, 2, 4 ani 5"};
        row.ucstr = code == "2" || code == "5";
        row.devcastka = code == "4" || code == "5" ? -*amount : *amount;
        row.vsymbol = variableSymbol(slice(line, 62, 10));
        const QByteArray constant = slice(line, 72, 10);
        row.ksymbol = text(constant);
        const std::optional<qint64> bankCode = wholeNumber(constant.mid(member_.bankCodeAt - 1, 4));
        row.cucet3 = bankCode.value_or(0);
        row.ssymbol = text(slice(line, 82, 10));
        row.nazev = text(slice(line, 98, 20));
        if (member_.lineDates)
            row.vystdat = row.phdat = row.rateDate = dateOf(line, 123, member_, import_.unit.workingDate);
    }

    /// Whether the statement repeats a transaction that the unit has and ends on its balance.
    bool continues() const {
        if (import_.figures.closing != import_.unit.homeBalance)
            return false;
        return std::ranges::any_of(import_.lines, [&](const StatementLine& line) {
            return !line.doklno.isEmpty() && !line.doklno.startsWith(QString(10, u'0')) &&
                   import_.recorded(line.doklno);
        });
    }

    void closingRow() {
        StatementLine& row = import_.buffer;
        row.devcastka = Decimal(0);
        row.cucet1 = row.cucet2 = row.cucet3 = 0;
        row.doklno.clear();
        row.vsymbol.clear();
        row.ksymbol.clear();
        row.ssymbol.clear();
        row.nazev.clear();
        row.ucstr = false;
        import_.append();
    }

    void moveLastDate() {
        const StatementFigures& figures = import_.figures;
        if (!import_.lines.empty() || !figures.credit.isZero() || !figures.debit.isZero() ||
            figures.previousDate != import_.unit.lastStatement || figures.opening != import_.unit.balance)
            return;
        import_.newLastStatement = lastStatement_ ? *lastStatement_ : import_.unit.workingDate;
    }

    const Member& member_;
    StatementImport& import_;
    ByteReader& file_;
    std::optional<Date> lastStatement_;
    int record_ = 0;
    bool headerSeen_ = false;
};

int readGpc(const QString& path, StatementImport& import, const Member& member) {
    std::optional<ByteReader> opened = ByteReader::open(path);
    if (!opened)
        return CannotOpen;
    const std::optional<QByteArray> bytes = gpcBytes(opened->bytes(), member);
    if (!bytes) {
        import.refusal =
            QString("má %1 bajtů, což nejsou celé záznamy po %2 bajtech, a nezačíná hlavičkou 074")
                .arg(opened->size())
                .arg(storedLength);
        return NotThisFormat;
    }
    ByteReader file(*bytes);
    import.progress(0, std::max<qint64>(file.size(), 1));
    StatementImport reading = import;
    reading.lines.clear();
    GpcReading gpc(member, reading, file);
    try {
        gpc.run();
    } catch (const Damaged& damaged) {
        import.refusal =
            damaged.ofRecord ? "záznam " + QString::number(gpc.record()) + ": " + damaged.what : damaged.what;
        return NotThisFormat;
    }
    import = std::move(reading);
    return FileRead;
}

} // namespace

int baimpkmb(const QString& path, StatementImport& import) {
    static const Member member{
        .reordered = true, .bankCodeAt = 3, .previous = PreviousDate::FromHeader, .movesLastDate = true};
    return readGpc(path, import, member);
}

int baimpabo(const QString& path, StatementImport& import) {
    static const Member member{.reordered = false, .bankCodeAt = 5, .previous = PreviousDate::FromHeader};
    return readGpc(path, import, member);
}

int baimpocs(const QString& path, StatementImport& import) {
    static const Member member{.reordered = true, .bankCodeAt = 3, .previous = PreviousDate::OwnRule};
    return readGpc(path, import, member);
}

int baimpoib(const QString& path, StatementImport& import) {
    static const Member member{.reordered = false,
                               .bankCodeAt = 3,
                               .moreLineTypes = true,
                               .lineDates = true,
                               .previous = PreviousDate::FromUnit,
                               .statementDate = true,
                               .lfRecords = true};
    return readGpc(path, import, member);
}

int baimpokb(const QString& path, StatementImport& import) {
    static const Member member{.reordered = true,
                               .bankCodeAt = 3,
                               .moreLineTypes = true,
                               .lineDates = true,
                               .previous = PreviousDate::FromHeader,
                               .statementDate = true,
                               .closingRow = true};
    return readGpc(path, import, member);
}

} // namespace tavelorn::bank
