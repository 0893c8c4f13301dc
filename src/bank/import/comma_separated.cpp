#include "bank/import/comma_separated.h"

#include "platform/values/code_page.h"

namespace tavelorn::bank {
namespace {

constexpr qint64 longestLine = 2048;

/// A money field that is not a number, or a line cut short: the file is refused whole, since any row taken
/// from it could be wrong.
struct Unreadable {
    QString what;
};

/// A field as the user may read it in a message.
QString shown(QByteArrayView field) {
    return "„" + text(field) + "“";
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

/// The fields of one line, numbered from 1 as the layouts number them; a field that the line lacks is empty.
class Fields {
public:
    explicit Fields(const QByteArray& line);
    QByteArray operator[](int number) const {
        return number >= 1 && number <= fields_.size() ? fields_[number - 1] : QByteArray();
    }
    int count() const { return int(fields_.size()); }

private:
    void add(const QByteArray& field);
    QList<QByteArray> fields_;
};

Fields::Fields(const QByteArray& line) {
    QByteArray field;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"')
            quoted = !quoted;
        if (c == ',' && !quoted) {
            add(field);
            field.clear();
        } else {
            field.append(c);
        }
    }
    // A quote left open is a line cut short.
    if (quoted)
        throw Unreadable{"uvozovky pole nejsou uzavřeny, řádek je useknutý"};
    add(field);
}

void Fields::add(const QByteArray& field) {
    const QByteArray trimmed = field.trimmed();
    const bool enclosed = trimmed.size() >= 2 && trimmed.startsWith('"') && trimmed.endsWith('"');
    fields_.append(enclosed ? trimmed.mid(1, trimmed.size() - 2) : field);
}

/// A decimal number with a point and an optional sign; a blank field is 0.
Decimal number(QByteArrayView field) {
    QByteArrayView digits = field.trimmed();
    const bool negative = digits.startsWith('-');
    if (negative || digits.startsWith('+'))
        digits = digits.sliced(1);
    if (digits.empty())
        return 0;
    qint64 units = 0;
    int count = 0;
    int places = -1;
    for (const char c : digits) {
        if (c == '.' && places < 0) {
            places = 0;
            continue;
        }
        if (!isDigit(c) || ++count > 18)
            throw Unreadable{"částka " + shown(field) + " není číslo"};
        units = units * 10 + (c - '0');
        if (places >= 0)
            ++places;
    }
    if (count == 0)
        throw Unreadable{"částka " + shown(field) + " není číslo"};
    const Decimal value = Decimal::fromScaled(units, std::max(places, 0));
    return negative ? -value : value;
}

/// An amount written without a sign, and the sign in a field of its own: "-", "+" or nothing.
Decimal signedAmount(QByteArrayView amountField, QByteArrayView signField) {
    const QByteArrayView amount = amountField.trimmed();
    const QByteArrayView sign = signField.trimmed();
    if (amount.startsWith('-') || amount.startsWith('+') || (!sign.empty() && sign != "-" && sign != "+"))
        throw Unreadable{"částka " + shown(amountField) + " se znaménkem " + shown(signField) +
                         " není částka"};
    return sign == "-" ? -number(amount) : number(amount);
}

qint64 whole(QByteArrayView field) {
    return wholeNumber(field).value_or(0);
}

/// Up to 16 digits, of which the first 6 of the zero-padded number are the prefix and the last 10 the number.
/// Anything else names no account that could be paired, so the row gets none.
void setCounterAccount(QByteArrayView field, StatementLine& line) {
    const QByteArray digits = field.trimmed().toByteArray();
    line.cucet1 = line.cucet2 = 0;
    if (digits.size() > 16 || !std::ranges::all_of(digits, isDigit))
        return;
    const QByteArray full = digits.rightJustified(16, '0');
    line.cucet1 = full.left(6).toLongLong();
    line.cucet2 = full.right(10).toLongLong();
}

/// The figures and the buffer of a statement of the unit's account, as its header gives them.
void startStatement(StatementImport& import, std::optional<Date> date, qint64 number, Decimal opening) {
    import.figures.previousDate = import.unit.lastStatement;
    import.figures.opening = opening;
    import.buffer.vypno = number;
    import.buffer.vystdat = import.buffer.phdat = import.buffer.rateDate = date.value_or(Date());
}

/// What the lines of one layout mean; the reading of the lines into statements is common.
struct Layout {
    QByteArrayView header, item, trailer; ///< the line types; no trailer in a layout without one
    /// Takes a header of the unit's account into the figures and the buffer; false for another account.
    bool (*takeHeader)(const Fields& fields, StatementImport& import);
    /// Takes an item of the unit's account into the buffer; false for another account.
    bool (*takeItem)(const Fields& fields, StatementImport& import);
    void (*takeTrailer)(const Fields& fields, StatementImport& import);
    /// The fields of a whole item line in a layout without a trailer, whose totals would not show a last
    /// line cut short; 0 in a layout with one.
    int itemFields = 0;
};

// The layout of baimpcie and baimpoci names the account by the bank's text key.

bool takeKeyedHeader(const Fields& fields, StatementImport& import) {
    if (decode(fields[2]) != import.unit.accountKey)
        return false;
    startStatement(import, dateSeparated(fields[4], '/'), whole(fields[5]),
                   signedAmount(fields[6], fields[7]));
    return true;
}

bool takeKeyedItem(const Fields& fields, StatementImport& import) {
    if (decode(fields[4]) != import.unit.accountKey)
        return false;
    StatementLine& line = import.buffer;
    setCounterAccount(fields[5], line);
    line.devcastka = number(fields[8]);
    line.ucstr = fields[15].trimmed().startsWith("02");
    // The short form has no transaction number and no symbols, and its name stands elsewhere.
    const bool longForm = fields.count() >= 20;
    line.doklno = longForm ? text(fields[20]) : QString();
    line.vsymbol = longForm ? text(fields[22]) : QString();
    line.ksymbol = longForm ? text(fields[23]) : QString();
    line.ssymbol = longForm ? text(fields[24]) : QString();
    line.nazev = text(fields[longForm ? 25 : 16]);
    return true;
}

void takeKeyedTrailer(const Fields& fields, StatementImport& import) {
    import.figures.closing = signedAmount(fields[3], fields[4]);
    import.figures.debit = number(fields[7]);
    import.figures.credit = number(fields[8]);
}

const Layout keyedLayout{"01,", "02,", "03,", &takeKeyedHeader, &takeKeyedItem, &takeKeyedTrailer};

// The layout of baimpcii names the account by its number alone and gives every figure in the header.

bool takeNumberedHeader(const Fields& fields, StatementImport& import) {
    if (wholeNumber(fields[2]) != import.unit.number)
        return false;
    startStatement(import, dateDDMMYYYY(fields[5].trimmed()), whole(fields[6]),
                   signedAmount(fields[7], fields[8]));
    import.figures.closing = signedAmount(fields[9], fields[10]);
    import.figures.debit = number(fields[11]);
    import.figures.credit = number(fields[13]);
    return true;
}

/// A variable symbol written with up to ten leading zeros.
QString withoutLeadingZeros(QString symbol) {
    int zeros = 0;
    while (zeros < 10 && zeros < symbol.size() && symbol[zeros] == u'0')
        ++zeros;
    return symbol.mid(zeros);
}

bool takeNumberedItem(const Fields& fields, StatementImport& import) {
    if (wholeNumber(fields[3]) != import.unit.number)
        return false;
    StatementLine& line = import.buffer;
    line.doklno = text(fields[5]);
    // The item's own date, but the statement's rate.
    line.vystdat = line.phdat = dateDDMMYYYY(fields[6].trimmed()).value_or(Date());
    line.devcastka = number(fields[7]);
    line.ucstr = fields[8].trimmed().startsWith('2');
    line.cucet1 = whole(fields[9]);
    line.cucet2 = whole(fields[10]);
    line.cucet3 = whole(fields[11]);
    line.ksymbol = text(fields[12]);
    line.vsymbol = withoutLeadingZeros(text(fields[13]));
    line.ssymbol = text(fields[14]);
    line.nazev = text(fields[15]);
    return true;
}

const Layout numberedLayout{"1,", "2,", {}, &takeNumberedHeader, &takeNumberedItem, nullptr, 15};

/// One statement from its header to the first line that is not its item (or, after a trailer, the line after
/// it), which is given back to be read as the next line.
std::optional<QByteArray> readStatement(ByteReader& file, StatementImport& import, const Layout& layout,
                                        const QByteArray& header) {
    if (!layout.takeHeader(Fields(header), import)) {
        import.tell(12);
        return file.readLine(longestLine);
    }
    std::optional<QByteArray> line = file.readLine(longestLine);
    for (; line && line->startsWith(layout.item); line = file.readLine(longestLine)) {
        const Fields fields(*line);
        // A bank leaves out the empty fields at the end of a line, which are read as empty; but the last line
        // of a file without its end and short of fields is the file cut short.
        if (fields.count() < layout.itemFields && !file.lineWasEnded())
            throw Unreadable{"poslední řádek je useknutý"};
        if (layout.takeItem(fields, import)) {
            import.append();
        } else {
            import.tell(13);
            showProgress(import, file);
        }
    }
    if (line && layout.takeTrailer && line->startsWith(layout.trailer)) {
        layout.takeTrailer(Fields(*line), import);
        return file.readLine(longestLine);
    }
    return line;
}

int readStatements(const QString& path, StatementImport& import, const Layout& layout) {
    std::optional<ByteReader> file = openStatement(path, import);
    if (!file)
        return CannotOpen;
    file->seek(0);
    import.startBuffer();
    try {
        std::optional<QByteArray> line = file->readLine(longestLine);
        while (line) {
            // A line that begins no statement is passed over.
            line = line->startsWith(layout.header) ? readStatement(*file, import, layout, *line)
                                                   : file->readLine(longestLine);
            showProgress(import, *file);
        }
    } catch (const Unreadable& unreadable) {
        import.lines.clear();
        import.figures = {};
        import.refusal = "řádek " + QString::number(file->lineNumber()) + ": " + unreadable.what;
        return NotThisFormat;
    }
    return FileRead;
}

} // namespace

int baimpcie(const QString& path, StatementImport& import) {
    return readStatements(path, import, keyedLayout);
}

int baimpoci(const QString& path, StatementImport& import) {
    return readStatements(path, import, keyedLayout);
}

int baimpcii(const QString& path, StatementImport& import) {
    return readStatements(path, import, numberedLayout);
}

} // namespace tavelorn::bank
