#include "bank/import/printed_text.h"

#include "platform/values/code_page.h"
#include "platform/values/czech.h"

namespace tavelorn::bank {
namespace {

// The printed form is read as its lines were laid out for the eye; the captions are plain letters, so the
// bytes are compared as they stand.
constexpr qint64 longestRead = 254;
constexpr int headSearch = 27;
constexpr int wideLine = 70;
const QByteArray statementCaption = "Vypis   :";
const QByteArray dateCaption = "Dne:";
const QByteArray balanceCaption = "Stav ze dne";
const QByteArray endOfItems = "..........";

/// Without the blanks around it; the other control characters belong to the line.
QByteArray trimmed(QByteArrayView line) {
    while (!line.empty() && line.front() == ' ')
        line = line.sliced(1);
    while (!line.empty() && line.back() == ' ')
        line.chop(1);
    return line.toByteArray();
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

qint64 number(QByteArrayView piece) {
    return leadingWhole(piece).value_or(0);
}

/// Whether the line holds a caption printed with its letters spaced out, such as "K R E D I T".
bool holdsSpaced(const QByteArray& line, const char* caption) {
    return line.toUpper().contains(caption);
}

Date dateIn(QByteArrayView piece) {
    return dateDotted(piece).value_or(Date());
}

/// Castka: the amount that ends a line, printed in a column of 18 characters with its sign behind it.
Decimal castka(const QByteArray& line) {
    QByteArray piece = line.right(19);
    while (!piece.isEmpty() && !isDigit(piece.back()) && piece.back() != '-')
        piece.chop(1);
    if (piece.isEmpty())
        return 0;
    const bool negative = piece.endsWith('-');
    if (negative)
        piece.chop(1);
    else
        piece.remove(0, 1);
    piece = trimmed(piece);
    if (piece.size() >= 3)
        piece[piece.size() - 3] = '.';
    piece.replace(' ', "").replace(',', "");
    const Decimal value = czech::leadingNumber(QString::fromLatin1(piece));
    return negative ? -value : value;
}

/// A bank account printed as prefix, number and bank code: "000019-2000145 399/0800", or "-2000145 399/0800"
/// without a prefix.
void readAccount(QByteArrayView part, qint64& prefix, qint64& accountNumber, qint64& bankCode) {
    const QByteArray text = trimmed(part);
    const int shift = text.startsWith('-') ? 6 : 0;
    prefix = shift ? 0 : number(slice(text, 1, 6));
    accountNumber = number(slice(text, 8 - shift, 7) + slice(text, 16 - shift, 3));
    bankCode = number(slice(text, 20 - shift, 4));
}

/// The head of a page: the statement's number and date, the own account and the balance it starts from.
struct Head {
    qint64 vypno = 0;
    Date date;
    qint64 prefix = 0, accountNumber = 0, bankCode = 0;
    Date previousDate;
    Decimal opening;
};

class PrintedStatement {
public:
    PrintedStatement(ByteReader& file, StatementImport& import) : file_(file), import_(import) {}

    /// KontrZust: the whole reading.
    int kontrZust();

private:
    /// The next line as it stands, in pieces of at most 254 bytes.
    std::optional<QByteArray> next() { return file_.readLine(longestRead); }
    /// HledejUcet: the head that starts within the next 27 lines; nothing when the file has none or ends in
    /// it.
    std::optional<Head> hledejUcet();
    void takeHead(const Head& head);
    /// PlnVetu: an item of two lines into the row buffer.
    void plnVetu(const QByteArray& first, const QByteArray& second);
    /// DCastka: the amount with its side.
    void dCastka(Decimal amount);
    /// PlnCelk: the totals after the line of dots.
    void plnCelk();
    void moved() { showProgress(import_, file_); }

    ByteReader& file_;
    StatementImport& import_;
};

std::optional<Head> PrintedStatement::hledejUcet() {
    QByteArray line;
    qsizetype caption = -1;
    for (int read = 0; read < headSearch && caption < 0; ++read) {
        const std::optional<QByteArray> piece = next();
        if (!piece)
            return std::nullopt;
        line = trimmed(*piece);
        caption = line.indexOf(statementCaption);
    }
    if (caption < 0)
        return std::nullopt;
    Head head;
    head.vypno =
        number(QByteArrayView(line).sliced(std::min(line.size(), caption + statementCaption.size() + 1)));

    while (!line.contains(dateCaption)) {
        const std::optional<QByteArray> piece = next();
        if (!piece)
            return std::nullopt;
        line = trimmed(*piece);
    }
    head.date = dateIn(line.right(8));

    while (!line.contains(balanceCaption)) {
        const std::optional<QByteArray> piece = next();
        if (!piece)
            return std::nullopt;
        line = trimmed(*piece);
        if (line.size() > wideLine)
            break;
    }
    readAccount(line, head.prefix, head.accountNumber, head.bankCode);
    if (const qsizetype at = line.indexOf(balanceCaption); at >= 0) {
        QByteArray date = line.mid(at + balanceCaption.size(), 10);
        if (date.endsWith(':'))
            date.chop(1);
        head.previousDate = dateIn(date);
    }
    head.opening = castka(line);
    next();
    return head;
}

void PrintedStatement::takeHead(const Head& head) {
    StatementLine& row = import_.buffer;
    row.vypno = head.vypno;
    row.vystdat = row.phdat = row.rateDate = head.date;
    import_.figures.previousDate = head.previousDate;
    import_.figures.opening = head.opening;
}

void PrintedStatement::plnVetu(const QByteArray& first, const QByteArray& second) {
    StatementLine& row = import_.buffer;
    const QByteArray line = trimmed(first);
    const bool named = line.size() > wideLine;
    row.nazev = named ? text(slice(line, 1, 20)) : QString();
    readAccount(named ? line.mid(21) : line, row.cucet1, row.cucet2, row.cucet3);
    dCastka(castka(line));

    const QByteArray symbols = trimmed(second);
    const int shift = symbols.startsWith('|') ? 11 : 0;
    row.vsymbol = shift ? QString() : text(slice(symbols, 1, 10));
    row.doklno = text(slice(symbols, 14 - shift, 10));
    row.ksymbol = text(slice(symbols, 27 - shift, 10));
    QString specific = text(slice(symbols, 40 - shift, 10));
    if (specific.startsWith(u'('))
        specific.remove(0, 1);
    if (specific.endsWith(u')'))
        specific.chop(1);
    row.ssymbol = specific.trimmed();
}

void PrintedStatement::dCastka(Decimal amount) {
    import_.buffer.devcastka = amount.abs();
    import_.buffer.ucstr = amount.sign() >= 0;
}

void PrintedStatement::plnCelk() {
    std::optional<QByteArray> line = next();
    if (line && holdsSpaced(*line, "K R E D I T")) {
        import_.figures.credit = castka(trimmed(*line));
        line = next();
    }
    if (line && holdsSpaced(*line, "D E B E T")) {
        import_.figures.debit = castka(trimmed(*line)).abs();
        line = next();
    }
    for (; line; line = next()) {
        if (holdsSpaced(*line, "S T A V")) {
            import_.figures.closing = castka(trimmed(*line));
            return;
        }
    }
}

int PrintedStatement::kontrZust() {
    const std::optional<Head> first = hledejUcet();
    if (!first) {
        import_.refusal = "v souboru není záhlaví výpisu s číslem účtu";
        return NotThisFormat;
    }
    if (!import_.isOwn(first->prefix, first->accountNumber, first->bankCode)) {
        import_.tell(12);
        file_.seek(file_.size());
        moved();
        return FileRead;
    }
    takeHead(*first);
    moved();
    while (const std::optional<QByteArray> line = next()) {
        if (trimmed(*line).endsWith(endOfItems)) {
            plnCelk();
            break;
        }
        // A page repeats the head; it is of the same account, and its figures are the later ones.
        if (line->startsWith('\f')) {
            const std::optional<Head> page = hledejUcet();
            if (!page) {
                import_.refusal = "stránka na řádku " + QString::number(file_.lineNumber()) +
                                  " nemá záhlaví výpisu s číslem účtu";
                return NotThisFormat;
            }
            takeHead(*page);
            moved();
            continue;
        }
        plnVetu(*line, next().value_or(QByteArray()));
        import_.append();
        moved();
    }
    // What follows the totals is not read, and the bar says that the file is done.
    file_.seek(file_.size());
    moved();
    return FileRead;
}

} // namespace

int baimpobm(const QString& path, StatementImport& import) {
    std::optional<ByteReader> file = openStatement(path, import);
    if (!file)
        return CannotOpen;
    import.startBuffer();
    import.buffer.cucet3 = 0;
    const int result = PrintedStatement(*file, import).kontrZust();
    if (result != FileRead) {
        // A page whose head never comes ends a refused file; none of its rows can pass for the statement.
        import.lines.clear();
        import.figures = StatementFigures{};
    }
    return result;
}

} // namespace tavelorn::bank
