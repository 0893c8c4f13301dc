#include "bank/import/xml.h"

#include "platform/values/code_page.h"

namespace tavelorn::bank {
namespace {

/// The bank's document as tags and the values after them. Nothing is decoded: a value is the bytes as the
/// bank wrote them, entities and line breaks included, since the symbols are compared with what was typed.
class TagStream {
public:
    explicit TagStream(ByteReader& file) : file_(file) {}

    /// CTI_POLE: the next tag, from its "<" up to and including the next ">"; empty at the end of the file.
    QByteArray CTI_POLE() {
        const QByteArray& bytes = file_.bytes();
        const qsizetype from = bytes.indexOf('<', file_.position());
        if (from < 0) {
            file_.seek(bytes.size());
            return {};
        }
        const qsizetype close = bytes.indexOf('>', from);
        const qsizetype end = close < 0 ? bytes.size() : close + 1;
        file_.seek(end);
        return bytes.mid(from, end - from);
    }

    /// CTI_HODNOTU: the value that follows the tag just read, up to the next "</", which is consumed with it.
    QByteArray CTI_HODNOTU() {
        const QByteArray& bytes = file_.bytes();
        const qsizetype from = file_.position();
        const qsizetype close = bytes.indexOf("</", from);
        const qsizetype end = close < 0 ? bytes.size() : close;
        file_.seek(close < 0 ? end : end + 2);
        return bytes.mid(from, end - from);
    }

private:
    ByteReader& file_;
};

bool isOfx(ByteReader& file) {
    if (file.read(5) != "<?xml")
        return false;
    file.seek(0);
    TagStream tags(file);
    tags.CTI_POLE();
    return tags.CTI_POLE() == "<OFX>";
}

qint64 number(QByteArrayView value) {
    return leadingWhole(value).value_or(0);
}

/// A balance, "-1000.50": the leading number with a point for its decimals; nothing when it does not fit a
/// number field, and then the file is no statement.
std::optional<Decimal> balance(QByteArrayView value) {
    qsizetype at = 0;
    while (at < value.size() && value[at] == ' ')
        ++at;
    const qsizetype from = at;
    if (at < value.size() && (value[at] == '-' || value[at] == '+'))
        ++at;
    const auto digits = [&] {
        const qsizetype start = at;
        while (at < value.size() && value[at] >= '0' && value[at] <= '9')
            ++at;
        return at - start;
    };
    const qsizetype whole = digits();
    qsizetype decimals = 0;
    if (whole > 0 && at < value.size() && value[at] == '.') {
        ++at;
        decimals = digits();
    }
    if (whole == 0)
        return Decimal();
    if (whole > 18 || decimals > 15)
        return std::nullopt;
    return Decimal::parse(value.sliced(from, at - from).toByteArray().toStdString());
}

Date dateOfValue(QByteArrayView value) {
    return dateYYYYMMDD(value.first(std::min<qsizetype>(8, value.size()))).value_or(Date());
}

/// A transaction's amount: a decimal number with "." as the decimal point, as the balances are written, or
/// a whole number of hundredths, "12345" for 123.45, as the bank's older files write it.
std::optional<Decimal> transactionAmount(QByteArrayView value) {
    if (value.contains('.'))
        return balance(value);
    const std::optional<qint64> units = leadingWhole(value);
    return units ? std::optional(Decimal::fromScaled(*units, 2)) : std::nullopt;
}

/// An account written whole, prefix and number in 16 digits (or fewer, zeros in front left out).
std::pair<qint64, qint64> wholeAccount(const QByteArray& digits) {
    const QByteArray padded = digits.rightJustified(16, '0');
    return {number(padded.first(6)), number(padded.last(10))};
}

class OfxStatement {
public:
    OfxStatement(ByteReader& file, StatementImport& import) : file_(file), tags_(file), import_(import) {}

    /// KontrZust: the whole reading.
    int kontrZust();

private:
    /// Acts on one tag; false when the statement is of another account and the reading ends.
    bool take(const QByteArray& tag);
    /// Whether the account of the statement's account block is the unit's.
    bool isOwnAccount(const QByteArray& digits) const;
    void endTransaction();
    void readInto(Decimal& field, const QByteArray& tag, const QByteArray& value,
                  std::optional<Decimal> (*read)(QByteArrayView)) {
        const std::optional<Decimal> number = read(value);
        if (!number)
            refuse("hodnota prvku " + QString::fromLatin1(tag) + " „" + decode(value.trimmed()) +
                   "“ není částka");
        field = number.value_or(Decimal());
    }
    /// The first fault found is the one that the user is told.
    void refuse(const QString& what) {
        if (wellFormed_)
            import_.refusal = what;
        wellFormed_ = false;
    }

    ByteReader& file_;
    TagStream tags_;
    StatementImport& import_;
    /// The bank code of the statement's own account, as it is compared.
    qint64 ownBankCode_ = 0;
    bool inTransaction_ = false;
    bool wellFormed_ = true;
    bool complete_ = false;
};

bool OfxStatement::isOwnAccount(const QByteArray& digits) const {
    if (digits.size() > 16)
        return false;
    const auto [prefix, accountNumber] = wholeAccount(digits);
    return import_.isOwn(prefix, accountNumber, ownBankCode_);
}

void OfxStatement::endTransaction() {
    inTransaction_ = false;
    import_.append();
    (import_.buffer.ucstr ? import_.figures.credit : import_.figures.debit) += import_.buffer.devcastka;
}

bool OfxStatement::take(const QByteArray& tag) {
    StatementLine& row = import_.buffer;
    StatementFigures& figures = import_.figures;
    const auto value = [&] { return tags_.CTI_HODNOTU(); };

    if (tag == "<STMTTRN>") {
        // A transaction says all of itself: a symbol or account left over from the one before would pair
        // the line with another's document.
        if (inTransaction_)
            refuse("transakce <STMTTRN> začíná uvnitř předchozí");
        inTransaction_ = true;
        import_.startBuffer();
    } else if (tag == "</STMTTRN>") {
        if (inTransaction_)
            endTransaction();
    } else if (tag == "</OFX>") {
        complete_ = true;
    } else if (tag == "<BANKID>") {
        (inTransaction_ ? row.cucet3 : ownBankCode_) = number(value());
    } else if (tag == "<ACCTID>") {
        const QByteArray digits = value().replace(' ', "");
        // Where the account stands tells whose it is, not how long it is written.
        if (!inTransaction_) {
            if (!isOwnAccount(digits)) {
                import_.tell(12);
                return false;
            }
        } else if (digits.size() > 10) {
            std::tie(row.cucet1, row.cucet2) = wholeAccount(digits);
        } else {
            row.cucet2 = number(digits);
        }
    } else if (tag == "<ACCTKEY>") {
        row.cucet1 = number(value());
    } else if (tag == "<DTSTART>") {
        figures.previousDate = import_.unit.lastStatement;
    } else if (tag == "<BALOPEN>") {
        Decimal opening;
        readInto(opening, tag, value(), &balance);
        // A file of several statements follows on the unit with its first.
        if (const std::optional<QString> gap = import_.beginStatement(figures.previousDate, opening))
            refuse(*gap);
    } else if (tag == "<BALCLOSE>") {
        Decimal closing;
        readInto(closing, tag, value(), &balance);
        import_.endStatement(closing, Date());
    } else if (tag == "<TRNTYPE>") {
        row.ucstr = value().startsWith("CREDIT");
    } else if (tag == "<DTPOSTED>") {
        row.vystdat = dateOfValue(value());
    } else if (tag == "<DTAVAIL>") {
        row.phdat = row.rateDate = dateOfValue(value());
    } else if (tag == "<TRNAMT>") {
        readInto(row.devcastka, tag, value(), &transactionAmount);
    } else if (tag == "<TRNSPSYM>") {
        row.ssymbol = decode(value());
    } else if (tag == "<TRNVASYM>") {
        row.vsymbol = decode(value());
    } else if (tag == "<TRNCOSYM>") {
        row.ksymbol = decode(value());
    } else if (tag == "<NAME>") {
        row.nazev = decode(value());
    }
    return true;
}

int OfxStatement::kontrZust() {
    ownBankCode_ = import_.unit.bankCode;
    import_.startBuffer();
    import_.figures.debit = import_.figures.credit = 0;
    for (QByteArray tag = tags_.CTI_POLE(); !tag.isEmpty(); tag = tags_.CTI_POLE()) {
        const bool goOn = take(tag);
        showProgress(import_, file_);
        if (!goOn) {
            // The lines of another account's statement are none of the unit's, nor are those before it.
            import_.lines.clear();
            import_.figures = StatementFigures{};
            file_.seek(file_.size());
            showProgress(import_, file_);
            return FileRead;
        }
    }
    showProgress(import_, file_);
    // A document cut short, one whose transactions run into each other or one with a number too long for its
    // field would lose or change lines unseen: the totals are the sums of the rows, so no check could tell.
    if (!complete_ || inTransaction_)
        refuse("soubor končí dřív, než se uzavře prvkem </OFX>");
    return wellFormed_ ? FileRead : NotThisFormat;
}

} // namespace

int baimrfxml(const QString& path, StatementImport& import) {
    std::optional<ByteReader> file = openStatement(path, import);
    if (!file)
        return CannotOpen;
    if (!isOfx(*file)) {
        import.refusal = "soubor nezačíná deklarací XML a prvkem <OFX>";
        return NotThisFormat;
    }
    file->seek(0);
    const int result = OfxStatement(*file, import).kontrZust();
    if (result != FileRead) {
        import.lines.clear();
        import.figures = StatementFigures{};
    }
    return result;
}

} // namespace tavelorn::bank
