#include "bank/import/mt940.h"

namespace tavelorn::bank {
namespace {

/// A file that breaks off inside a statement, or an amount that is not one: refused whole, by what is wrong.
struct Unreadable {
    QString what;
    /// The line that it is in, where it is not the one last read.
    int line = 0;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

/// The byte at a position counted from 1, or 0 past the end.
char at(QByteArrayView line, int position) {
    return position >= 1 && position <= line.size() ? line[position - 1] : '\0';
}

/// The whole number that the text begins with, after blanks and a sign; 0 when it begins otherwise.
qint64 leadingWhole(QByteArrayView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    qint64 value = 0;
    for (int digits = 0; i < text.size() && isDigit(text[i]) && digits < 18; ++i, ++digits)
        value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

/// A date written YYMMDD at a position; the empty date when it is none.
Date dateAt(const QByteArray& line, int position) {
    return dateYYMMDD(slice(line, position, 6)).value_or(Date());
}

/// The statement number of field 28 or 28C: the number after the tag, up to "/".
qint64 statementNumber(const QByteArray& line) {
    return leadingWhole(QByteArrayView(line).sliced(line.indexOf(':', 1) + 1));
}

/// Digits with one "," or "." as the decimal separator, keeping `places` decimals at most (the rest is cut
/// off); nothing at all is 0.
Decimal decimalOf(QByteArrayView text, int places) {
    qint64 units = 0;
    int count = 0;
    int decimals = -1;
    for (const char c : text.trimmed()) {
        if ((c == ',' || c == '.') && decimals < 0) {
            decimals = 0;
        } else if (!isDigit(c) || ++count > 18) {
            throw Unreadable{"částka „" + QString::fromLatin1(text.trimmed()) + "“ není číslo"};
        } else if (decimals < places) {
            units = units * 10 + (c - '0');
            if (decimals >= 0)
                ++decimals;
        }
    }
    return Decimal::fromScaled(units, std::max(decimals, 0));
}

/// Appends the buffer as a row and adds its amount to the side's total.
void appendRow(StatementImport& import) {
    import.append();
    (import.buffer.ucstr ? import.figures.credit : import.figures.debit) += import.buffer.devcastka;
}

/// The reading of baimpcso: each statement's head in a fixed order, then its turnover lines.
class TurnoverReading {
public:
    TurnoverReading(ByteReader& file, StatementImport& import) : file_(file), import_(import) {}
    void run();
    /// The number of the line last read, counted from 1.
    int line() const { return line_; }

private:
    std::optional<QByteArray> next();
    /// Reads the head after ":20:" and gives back the first line after it.
    std::optional<QByteArray> readHead();
    void startStatement();
    void takeAccount(const QByteArray& line);
    /// A balance line: "C" at position 6 for credit, the date at 7, the amount from the first digit of 13-16.
    std::optional<Decimal> balance(const QByteArray& line, Date* date);
    void takeTurnover(const QByteArray& line);
    /// ":62F:": the bank's closing balance, and with its date the statement's own date.
    void takeClosing(const QByteArray& line);

    ByteReader& file_;
    StatementImport& import_;
    // A statement's head keeps what the statement before gave when a field of it is missing.
    qint64 number_ = 0, bankCode_ = 0, statement_ = 0;
    Date openingDate_;
    Decimal opening_;
    int line_ = 0;
    int openingLine_ = 0;
};

std::optional<QByteArray> TurnoverReading::next() {
    std::optional<QByteArray> line = file_.readLine(1024);
    if (line)
        ++line_;
    showProgress(import_, file_);
    return line;
}

void TurnoverReading::run() {
    std::optional<QByteArray> line = next();
    while (line) {
        if (!line->startsWith(":20:")) {
            line = next();
            continue;
        }
        line = readHead();
        const bool own = import_.isOwn(import_.unit.prefix, number_, bankCode_);
        if (own)
            startStatement();
        else
            import_.tell(12);
        bool closed = false;
        for (; line && !line->startsWith(":20:"); line = next()) {
            if (!own)
                continue;
            if (line->startsWith(":61:"))
                takeTurnover(*line);
            if (line->startsWith(":62")) {
                closed = true;
                if (line->startsWith(":62F:"))
                    takeClosing(*line);
            }
        }
        if (own && !closed)
            throw Unreadable{"výpis končí bez konečného zůstatku (:62F:)"};
    }
}

std::optional<QByteArray> TurnoverReading::readHead() {
    std::optional<QByteArray> line = next();
    if (line && line->startsWith(":21:"))
        line = next();
    if (line && line->startsWith(":25:")) {
        takeAccount(*line);
        line = next();
    }
    if (line && line->startsWith(":28")) {
        statement_ = statementNumber(*line);
        line = next();
    }
    if (line && line->startsWith(":60F:")) {
        openingLine_ = line_;
        if (const std::optional<Decimal> amount = balance(*line, &openingDate_))
            opening_ = *amount;
        line = next();
    }
    return line;
}

/// Bank code, "/", account number; the file gives no prefix, so the unit's stands for it.
void TurnoverReading::takeAccount(const QByteArray& line) {
    const QByteArrayView account = QByteArrayView(line).sliced(4);
    const qsizetype slash = account.indexOf('/');
    bankCode_ = leadingWhole(slash < 0 ? account : account.first(slash));
    number_ = slash < 0 ? 0 : leadingWhole(account.sliced(slash + 1));
}

std::optional<Decimal> TurnoverReading::balance(const QByteArray& line, Date* date) {
    if (date)
        *date = dateAt(line, 7);
    for (int position = 13; position <= 16; ++position) {
        if (isDigit(at(line, position))) {
            QByteArrayView digits = QByteArrayView(line).sliced(position - 1);
            digits = digits.first(
                std::ranges::find_if_not(digits, [](char c) { return isDigit(c) || c == ',' || c == '.'; }) -
                digits.begin());
            const Decimal amount = decimalOf(digits, 18);
            return at(line, 6) == 'C' ? amount : -amount;
        }
    }
    return std::nullopt;
}

void TurnoverReading::startStatement() {
    StatementLine& buffer = import_.buffer;
    buffer.cucet1 = import_.unit.prefix;
    buffer.cucet2 = number_;
    buffer.cucet3 = bankCode_;
    buffer.vypno = statement_;
    buffer.vystdat = buffer.phdat = buffer.rateDate = openingDate_;
    if (const std::optional<QString> gap = import_.beginStatement(openingDate_, opening_))
        throw Unreadable{*gap, openingLine_};
}

void TurnoverReading::takeClosing(const QByteArray& line) {
    Date date;
    const std::optional<Decimal> closing = balance(line, &date);
    if (!closing)
        throw Unreadable{"konečný zůstatek (:62F:) je bez částky"};
    import_.endStatement(*closing, date);
}

/// Value date, an optional entry date, the mark, an optional funds code and the amount.
void TurnoverReading::takeTurnover(const QByteArray& line) {
    StatementLine& buffer = import_.buffer;
    buffer.vystdat = buffer.phdat = dateAt(line, 5);
    int position = isDigit(at(line, 11)) ? 15 : 11;
    const bool single = at(line, position) == 'D' || at(line, position) == 'C';
    const QByteArray mark = slice(line, position, single ? 1 : 2);
    position += single ? 1 : 2;
    if (isLetter(at(line, position)))
        ++position;
    const int from = position;
    while (isDigit(at(line, position)) || at(line, position) == ',' || at(line, position) == '.')
        ++position;
    const Decimal amount = decimalOf(slice(line, from, position - from), 18);
    // A reversal stays on the side that it reverses, with the amount negated.
    buffer.ucstr = single ? mark == "C" : mark.size() < 2 || mark[1] != 'D';
    buffer.devcastka = single ? amount : -amount;
    appendRow(import_);
}

/// The reading of baimpsta: turnover lines with the information lines that follow each of them.
class InformationReading {
public:
    InformationReading(ByteReader& file, StatementImport& import) : file_(file), import_(import) {}
    void run();
    /// The number of the line last read, counted from 1.
    int line() const { return line_; }

private:
    /// One turnover line, waiting for its information lines.
    struct Pending {
        Date valueDate;
        Decimal amount;
        bool credit = false;
    };

    void take(const QByteArray& line);
    void takeAccount(const QByteArray& line);
    void takeOpening(const QByteArray& line);
    void takeTurnover(const QByteArray& line);
    void takeClosing(const QByteArray& line);
    void takeInformation(const QByteArray& line);
    void takeSymbols(const QByteArray& line);
    void takeSymbolsSecondWay(const QByteArray& line);
    void writePending();
    void clearTransaction();

    ByteReader& file_;
    StatementImport& import_;
    bool current_ = false; ///< an account is current, and it is the unit's
    bool open_ = false;    ///< a statement of the unit's account has not met its closing balance yet
    std::optional<Pending> pending_;
    qint64 statement_ = 0;
    int line_ = 0;
};

void InformationReading::run() {
    while (std::optional<QByteArray> line = file_.readLine(500)) {
        ++line_;
        if (!line->trimmed().isEmpty())
            take(*line);
        showProgress(import_, file_);
    }
    if (open_ || pending_)
        throw Unreadable{"soubor končí uprostřed výpisu, bez konečného zůstatku (:62F:)"};
}

void InformationReading::take(const QByteArray& line) {
    if (line.startsWith(":20"))
        return;
    if (line.startsWith(":25"))
        return takeAccount(line);
    if (!current_)
        return;
    if (line.startsWith(":28"))
        statement_ = statementNumber(line);
    else if (line.startsWith(":60"))
        takeOpening(line);
    else if (line.startsWith(":61"))
        takeTurnover(line);
    else if (line.startsWith(":86"))
        takeInformation(line);
    else if (line.startsWith("?21"))
        takeSymbols(line);
    else if (line.contains("?22VS"))
        takeSymbolsSecondWay(line);
    else if (line.contains("?32"))
        import_.buffer.popis = text(QByteArrayView(line).sliced(line.indexOf("?32") + 3));
    else if (line.startsWith(":62"))
        takeClosing(line);
}

/// Bank code at 5-8, then a prefix of six and a number of ten digits, or a number of ten digits alone.
void InformationReading::takeAccount(const QByteArray& line) {
    if (open_)
        throw Unreadable{"další výpis začíná dřív, než předchozí skončil konečným zůstatkem (:62F:)"};
    const qint64 bankCode = leadingWhole(slice(line, 5, 4));
    current_ = import_.isOwn(leadingWhole(slice(line, 10, 6)), leadingWhole(slice(line, 16, 10)), bankCode) ||
               import_.isOwn(0, leadingWhole(slice(line, 10, 10)), bankCode);
    open_ = current_;
    if (current_)
        return;
    // A later statement of the unit's account gives the figures anew.
    import_.figures.debit = import_.figures.credit = import_.figures.opening = 0;
    import_.figures.previousDate = Date();
    import_.figures.closingGiven = false;
    import_.statements = 0;
    import_.tell(12);
}

void InformationReading::takeOpening(const QByteArray& line) {
    if (at(line, 4) != 'F' && at(line, 4) != 'f')
        return;
    const Decimal amount = decimalOf(slice(line, 16, line.size()), 2);
    const bool credit = at(line, 6) == 'C' || at(line, 6) == 'c';
    if (const std::optional<QString> gap = import_.beginStatement(dateAt(line, 7), credit ? amount : -amount))
        throw Unreadable{*gap};
}

void InformationReading::takeClosing(const QByteArray& line) {
    writePending();
    open_ = false;
    if (at(line, 4) != 'F')
        return;
    const Decimal amount = decimalOf(slice(line, 16, line.size()), 2);
    import_.endStatement(at(line, 6) == 'C' ? amount : -amount, dateAt(line, 7));
}

/// Value date at 5-10; from 11 on, what stands before the first letter is passed over, the letters are the
/// mark and what follows up to the next letter the amount.
void InformationReading::takeTurnover(const QByteArray& line) {
    writePending();
    clearTransaction();
    const QByteArray rest = slice(line, 11, line.size());
    const auto markFrom = std::ranges::find_if(rest, isLetter);
    const auto markTo = std::find_if_not(markFrom, rest.end(), isLetter);
    const QByteArray mark = QByteArrayView(markFrom, markTo).toByteArray().toUpper();
    const Decimal amount = decimalOf(QByteArrayView(markTo, std::find_if(markTo, rest.end(), isLetter)), 2);
    Pending turnover{dateAt(line, 5), amount, false};
    // A reversal stays on the side that it reverses, with the amount negated, so that it moves the balance
    // the way the bank's does.
    if (mark.startsWith('C'))
        turnover.credit = true;
    else if (mark.startsWith("RC"))
        turnover = {turnover.valueDate, -amount, true};
    else if (mark.startsWith("RD"))
        turnover.amount = -amount;
    else if (!mark.startsWith('D'))
        turnover.amount = 0;
    pending_ = turnover;
}

/// At most `count` bytes from the start.
QByteArrayView head(QByteArrayView text, qsizetype count) {
    return text.first(std::min(count, text.size()));
}

/// The text up to the first `end`, or all of it.
QByteArrayView upTo(QByteArrayView text, char end) {
    const qsizetype at = text.indexOf(end);
    return at < 0 ? text : text.first(at);
}

/// "?00" the name, "?20" the counter-account as prefix-number/bank code, up to the next subfield.
void InformationReading::takeInformation(const QByteArray& line) {
    StatementLine& buffer = import_.buffer;
    const qsizetype name = line.indexOf("?00");
    const qsizetype account = line.indexOf("?20");
    if (name >= 0) {
        const qsizetype end = account > name ? account : line.size();
        buffer.nazev = text(QByteArrayView(line).sliced(name + 3, end - name - 3));
    }
    if (account < 0)
        return;
    const QByteArrayView number = upTo(QByteArrayView(line).sliced(account + 3), '?');
    const qsizetype dash = number.indexOf('-');
    const qsizetype slash = number.indexOf('/');
    buffer.cucet1 = dash < 0 ? 0 : leadingWhole(number.first(dash).last(std::min<qsizetype>(dash, 6)));
    buffer.cucet2 = leadingWhole(upTo(number.sliced(dash + 1), '/'));
    buffer.cucet3 = slash < 0 ? 0 : leadingWhole(head(number.sliced(slash + 1), 4));
}

/// The text after `from` up to `to`, or to the end of the line without `to`; empty without `from`.
QByteArrayView between(QByteArrayView line, QByteArrayView from, QByteArrayView to) {
    const qsizetype start = line.indexOf(from);
    if (start < 0)
        return {};
    const QByteArrayView rest = line.sliced(start + from.size());
    const qsizetype end = to.empty() ? -1 : rest.indexOf(to);
    return end < 0 ? rest : rest.first(end);
}

/// A symbol that the bank keeps as a number: its digits without leading zeros, "0" when it has none.
QString numericSymbol(QByteArrayView text) {
    return QString::number(leadingWhole(text));
}

/// "?21VS:…?22SS:…?23KS:…"
void InformationReading::takeSymbols(const QByteArray& line) {
    StatementLine& buffer = import_.buffer;
    buffer.vsymbol = numericSymbol(between(line, "?21VS:", "?22SS:"));
    buffer.ssymbol = text(between(line, "?22SS:", "?23KS:"));
    buffer.ksymbol = text(between(line, "?23KS:", {}));
}

/// "…?22VS…?23SS…": the constant symbol before, the variable one after "?22VS", the specific one after
/// "?23SS", each value one character after its tag.
void InformationReading::takeSymbolsSecondWay(const QByteArray& line) {
    StatementLine& buffer = import_.buffer;
    const qsizetype variable = line.indexOf("?22VS");
    buffer.ksymbol = text(QByteArrayView(line).first(variable));
    const QByteArrayView variableText = between(line, "?22VS", "?23SS");
    buffer.vsymbol = numericSymbol(variableText.sliced(std::min<qsizetype>(1, variableText.size())));
    const qsizetype specific = line.indexOf("?23SS", variable);
    buffer.ssymbol = specific < 0 ? QString() : text(slice(line, int(specific) + 7, 10));
}

void InformationReading::writePending() {
    if (!pending_)
        return;
    StatementLine& buffer = import_.buffer;
    buffer.vypno = statement_;
    buffer.vystdat = buffer.phdat = buffer.rateDate = pending_->valueDate;
    buffer.devcastka = pending_->amount;
    buffer.ucstr = pending_->credit;
    appendRow(import_);
    pending_.reset();
}

/// Each turnover starts with no counter-account, symbols, name or description, so that it never takes those
/// of the turnover before, which would pair it with that one's document.
void InformationReading::clearTransaction() {
    StatementLine& buffer = import_.buffer;
    buffer.cucet1 = buffer.cucet2 = buffer.cucet3 = 0;
    buffer.devcastka = 0;
    buffer.vsymbol = buffer.ssymbol = buffer.ksymbol = buffer.nazev = buffer.popis = buffer.doklno =
        QString();
}

/// The first of the first two lines that begins ":20:" is followed by ":21:" or ":25:".
bool looksLikeTurnovers(ByteReader& file) {
    for (int line = 0; line < 2; ++line) {
        const std::optional<QByteArray> text = file.readLine(1024);
        if (text && text->startsWith(":20:")) {
            const std::optional<QByteArray> following = file.readLine(1024);
            return following && (following->startsWith(":21:") || following->startsWith(":25:"));
        }
    }
    return false;
}

/// The first line is the message's envelope; the statement begins on the next.
bool looksLikeInformation(ByteReader& file) {
    file.readLine(500);
    return file.read(4) == ":20:";
}

template <class Reading>
int readMessage(const QString& path, StatementImport& import, bool (*looksRight)(ByteReader&)) {
    std::optional<ByteReader> file = openStatement(path, import);
    if (!file)
        return CannotOpen;
    if (!looksRight(*file)) {
        import.refusal = "soubor nezačíná výpisem MT940 (řádkem „:20:“)";
        return NotThisFormat;
    }
    file->seek(0);
    import.startBuffer();
    Reading reading(*file, import);
    try {
        reading.run();
    } catch (const Unreadable& unreadable) {
        import.lines.clear();
        import.figures = {};
        import.refusal = "řádek " + QString::number(unreadable.line ? unreadable.line : reading.line()) +
                         ": " + unreadable.what;
        return NotThisFormat;
    }
    return FileRead;
}

} // namespace

int baimpcso(const QString& path, StatementImport& import) {
    return readMessage<TurnoverReading>(path, import, looksLikeTurnovers);
}

int baimpsta(const QString& path, StatementImport& import) {
    return readMessage<InformationReading>(path, import, looksLikeInformation);
}

} // namespace tavelorn::bank
