#include "bank/import/paired_files.h"

#include "platform/files/paths.h"
#include "platform/values/code_page.h"
#include "platform/values/text.h"

namespace tavelorn::bank {
namespace {

/// A field that is no number, or has too many digits for one, reads as 0.
qint64 numberOf(QByteArrayView bytes) {
    return leadingWhole(bytes).value_or(0);
}

/// The balance file and the turnover file of one statement, both read whole.
struct FilePair {
    ByteReader balances;
    ByteReader turnovers;
};

std::optional<FilePair> openPair(const QString& balancePath, const QString& turnoverPath) {
    std::optional<ByteReader> balances = ByteReader::open(balancePath);
    std::optional<ByteReader> turnovers = ByteReader::open(turnoverPath);
    if (!balances || !turnovers)
        return std::nullopt;
    return FilePair{std::move(*balances), std::move(*turnovers)};
}

/// The turnover file drives the progress bar: its size is the maximum, its read position the value.
void moveBar(StatementImport& import, const ByteReader& turnovers) {
    import.progress(turnovers.position(), std::max<qint64>(turnovers.size(), 1));
}

// Comma-separated pair

constexpr qint64 cobPiece = 500;

/// A line cut at the commas that stand outside double quotes; the text after the last comma is no field.
class CommaFields {
public:
    explicit CommaFields(QByteArray line) : line_(std::move(line)) {
        bool quoted = false;
        for (qsizetype at = 0; at < line_.size(); ++at) {
            if (line_[at] == '"')
                quoted = !quoted;
            else if (line_[at] == ',' && !quoted)
                commas_.push_back(at);
        }
    }

    /// Field n, counted from 1, without its enclosing quotes; empty past the last comma. A quoted value is
    /// taken as it stands, commas included.
    QByteArray operator[](int n) const {
        if (n < 1 || n > static_cast<int>(commas_.size()))
            return {};
        const qsizetype from = n == 1 ? 0 : commas_[n - 2] + 1;
        const QByteArray field = line_.mid(from, commas_[n - 1] - from);
        const qsizetype open = field.indexOf('"');
        if (open < 0)
            return field;
        const qsizetype close = field.lastIndexOf('"');
        return close > open ? field.mid(open + 1, close - open - 1) : field.mid(open + 1);
    }

    /// The line up to and including the comma after field n; nothing when it has fewer fields.
    std::optional<QByteArray> through(int n) const {
        if (n < 1 || n > static_cast<int>(commas_.size()))
            return std::nullopt;
        return line_.left(commas_[n - 1] + 1);
    }

private:
    QByteArray line_;
    std::vector<qsizetype> commas_;
};

/// A turnover line's key counts every comma, also those inside quotes.
std::optional<QByteArray> turnoverKey(const QByteArray& line) {
    qsizetype comma = -1;
    for (int n = 0; n < 3; ++n)
        if ((comma = line.indexOf(',', comma + 1)) < 0)
            return std::nullopt;
    return line.left(comma + 1);
}

/// An amount in hundredths whose points only set the decimals apart: "-1234.50" is -1234.50, "1234" is 12.34.
Decimal pointedHundredths(QByteArray field) {
    return Decimal::fromScaled(numberOf(field.replace(".", "")), 2);
}

/// The symbol after its label ("VS:", "SS:", "KS:"), which the bank writes before it.
QByteArray unlabelled(QByteArray field, const char* label) {
    return field.replace(label, "").trimmed();
}

/// The balance line of the unit's account: the statement's key and figures.
std::optional<QByteArray> KontrCSOBUcet(ByteReader& balances, StatementImport& import) {
    while (std::optional<QByteArray> line = balances.readLine(cobPiece)) {
        const CommaFields fields(*line);
        const QByteArray account = fields[2].trimmed();
        const qsizetype prefixLength = std::max<qsizetype>(account.size() - 10, 0);
        if (!import.isOwn(numberOf(account.left(prefixLength)), numberOf(account.mid(prefixLength)),
                          numberOf(fields[1])))
            continue;
        const std::optional<QByteArray> key = fields.through(3);
        if (!key)
            continue;
        import.figures.previousDate = import.unit.lastStatement;
        import.figures.opening = pointedHundredths(fields[6]);
        import.figures.debit = pointedHundredths(fields[7]);
        import.figures.credit = pointedHundredths(fields[8]);
        import.figures.closing = pointedHundredths(fields[9]);
        return key;
    }
    return std::nullopt;
}

/// "prefix-number/bank". An account written without a prefix ("123456789/0100") has prefix 0; reading its
/// first six digits as the prefix would give it a foreign one.
void setCounterAccount(StatementLine& row, const QByteArray& account) {
    const qsizetype slash = account.indexOf('/');
    const qsizetype dash = account.indexOf('-');
    const bool prefixed = dash >= 0 && (slash < 0 || dash < slash);
    const qsizetype numberFrom = prefixed ? dash + 1 : 0;
    row.cucet1 = prefixed ? numberOf(account.left(6)) : 0;
    row.cucet2 = numberOf(account.mid(numberFrom, slash < 0 ? -1 : slash - numberFrom));
    row.cucet3 = slash < 0 ? 0 : numberOf(account.mid(slash + 1));
}

void fillCobLine(StatementLine& row, const CommaFields& fields) {
    row.vypno = numberOf(fields[3]);
    row.vystdat = dateDotted(fields[4]).value_or(Date());
    setCounterAccount(row, fields[6].trimmed());
    row.nazev = text(fields[7]);
    const Decimal signedAmount = pointedHundredths(fields[11]);
    row.devcastka = signedAmount.abs();
    row.ucstr = signedAmount.sign() > 0;
    row.phdat = row.rateDate = dateDotted(fields[14]).value_or(Date());
    row.vsymbol = numericSymbol(unlabelled(fields[17], "VS:"));
    row.ssymbol = text(unlabelled(fields[18], "SS:"));
    row.ksymbol = text(unlabelled(fields[19], "KS:"));
}

/// Appends a row for every turnover line of the statement with that key.
void KontrZust(ByteReader& turnovers, const QByteArray& key, StatementImport& import) {
    while (std::optional<QByteArray> line = turnovers.readLine(cobPiece)) {
        if (turnoverKey(*line) == key) {
            fillCobLine(import.buffer, CommaFields(*line));
            import.append();
        }
        moveBar(import, turnovers);
    }
}

// Fixed-position pair

constexpr qint64 gecBalancePiece = 100;
constexpr qint64 gecTurnoverPiece = 250;

/// Whole hundredths with the sign in the position after them: blank for plus, anything else for minus.
Decimal signedHundredths(const QByteArray& line, int from, int length) {
    const Decimal value = Decimal::fromScaled(numberOf(slice(line, from, length)), 2);
    const QByteArray sign = slice(line, from + length, 1);
    return sign.isEmpty() || sign == " " ? value : -value;
}

/// The fixed-position name keeps its leading blanks, as the bank aligned it.
QString alignedText(QByteArrayView bytes) {
    return trimmedRight(decode(bytes));
}

struct GecBalance {
    QByteArray key;
    Decimal closing, debit, credit;
};

/// The balance line of the unit's account. The pair names the own account without its bank code.
std::optional<GecBalance> KontrGEUcet(ByteReader& balances, const BankUnit& unit) {
    while (std::optional<QByteArray> line = balances.readLine(gecBalancePiece)) {
        if (numberOf(slice(*line, 9, 10)) == unit.number && numberOf(slice(*line, 19, 6)) == unit.prefix)
            return GecBalance{slice(*line, 1, 8), signedHundredths(*line, 43, 17),
                              signedHundredths(*line, 61, 17), signedHundredths(*line, 79, 17)};
    }
    return std::nullopt;
}

bool isGecLineOf(const QByteArray& line, const QByteArray& key, const BankUnit& unit) {
    return slice(line, 1, 8) == key && numberOf(slice(line, 33, 10)) == unit.number &&
           numberOf(slice(line, 43, 6)) == unit.prefix;
}

void fillGecLine(StatementLine& row, const QByteArray& line) {
    row.vypno = numberOf(slice(line, 1, 8));
    row.vystdat = dateYYYYMMDD(slice(line, 12, 8)).value_or(Date());
    row.doklno = text(slice(line, 20, 13));
    row.cucet2 = numberOf(slice(line, 49, 10));
    row.cucet1 = numberOf(slice(line, 59, 6));
    row.cucet3 = numberOf(slice(line, 65, 4));
    row.ssymbol = numericSymbol(slice(line, 72, 10));
    row.vsymbol = numericSymbol(slice(line, 102, 10));
    row.nazev = alignedText(slice(line, 132, 20));
    row.ksymbol = numericSymbol(slice(line, 152, 10));
    row.devcastka = signedHundredths(line, 162, 14);
    row.ucstr = slice(line, 189, 1) == "0";
    row.phdat = row.rateDate = dateYYYYMMDD(slice(line, 190, 8)).value_or(Date());
}

} // namespace

int baimpcob(const QString& path, StatementImport& import) {
    const QString folder = folderOf(path);
    std::optional<FilePair> pair = openPair(folder + "AUSZUG.TXT", folder + "UMSATZ.TXT");
    if (!pair)
        return CannotOpen;
    moveBar(import, pair->turnovers);
    import.startBuffer();
    const std::optional<QByteArray> key = KontrCSOBUcet(pair->balances, import);
    if (!key) {
        import.tell(12);
        return FileRead;
    }
    KontrZust(pair->turnovers, *key, import);
    return FileRead;
}

int baimpgec(const QString& path, StatementImport& import) {
    const QString stem = folderOf(path) + baseNameOf(path) + u'.';
    std::optional<FilePair> pair = openPair(stem + "SAL", stem + "VYP");
    if (!pair)
        return CannotOpen;
    moveBar(import, pair->turnovers);
    import.startBuffer();
    const std::optional<GecBalance> balance = KontrGEUcet(pair->balances, import.unit);
    if (!balance) {
        import.tell(12);
        return FileRead;
    }
    while (std::optional<QByteArray> line = pair->turnovers.readLine(gecTurnoverPiece)) {
        if (isGecLineOf(*line, balance->key, import.unit)) {
            fillGecLine(import.buffer, *line);
            import.append();
        }
        moveBar(import, pair->turnovers);
    }
    // The balance file's turnovers run from the start of the period, so what the unit holds already is taken
    // off; the unit's balance is kept in its own currency, as the frame's check compares it.
    StatementFigures& figures = import.figures;
    figures.previousDate = import.unit.lastStatement;
    figures.opening = import.unit.balance;
    figures.closing = balance->closing;
    figures.debit = balance->debit - import.unit.paidOut;
    figures.credit = balance->credit - import.unit.received;
    return FileRead;
}

} // namespace tavelorn::bank
