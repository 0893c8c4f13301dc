/*
 * Turns layout rows into field lists and writes records as fixed-width lines by them. The
 * constructor passes each row through fieldOf and groups the results under an eight-character key
 * of code and type, which find builds again for its lookup. A writer first gets a code from
 * codeForWriting, then hands the layout found for it to encodeRecord, which takes each field's
 * value from the source row and encodes it. Pointers from find lead into the map and last no
 * longer than the Layouts object.
 */
#include "exchange/files/layouts.h"

#include "core/context/stock_code_width.h"
#include "core/context/unit.h"
#include "handles/expimp.h"
#include "platform/formula/formula.h"
#include "platform/tables/database.h"
#include "platform/values/code_page.h"
#include "platform/values/czech.h"
#include "platform/values/text.h"

namespace tavelorn {
namespace {

// Decides in sourceValue whether a source is read straight from the row or evaluated as a formula.
bool isName(const QString& text) {
    if (text.isEmpty() || !(text[0].isLetter() || text[0] == u'_'))
        return false;
    return std::ranges::all_of(text, [](QChar c) { return c.isLetterOrNumber() || c == u'_'; });
}

/// A layout's text with "&." taken away: "&" stands for the row being written or the record being filled,
/// whose fields the formulas here see by their bare names. Quoted text stays as it is written.
QString onTheRowAtHand(const QString& text) {
    QString bare;
    QChar closing;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        // Tells an index from a quotation: the bracket in A[1] follows an operand and is plain
        // text here, while one that opens an operand, as in [abc], starts a quoted text that runs
        // to the next closing bracket.
        const bool followsOperand = at > 0 && (text[at - 1].isLetterOrNumber() || text[at - 1] == u'_' ||
                                               text[at - 1] == u')' || text[at - 1] == u']');
        if (!closing.isNull()) {
            if (c == closing)
                closing = QChar();
        } else if (c == u'"' || c == u'\'') {
            closing = c;
        } else if (c == u'[' && !followsOperand) {
            closing = u']';
        } else if (c == u'&' && at + 1 < text.size() && text[at + 1] == u'.') {
            // Skips the point as well as the ampersand, so &.KOD+"&.X" becomes KOD+"&.X".
            ++at;
            continue;
        }
        bare += c;
    }
    return bare;
}

/// The field that a text names, in capitals; empty when it is no field's name.
QString fieldNamed(const QString& text) {
    return isName(text) ? text.toUpper() : QString();
}

LayoutField fieldOf(const Record& row) {
    const QString source = onTheRowAtHand(row[expimp::polozka].trimmed());
    const QString named = onTheRowAtHand(row[expimp::imppole].trimmed());
    const QString type = row[expimp::typ].trimmed().toUpper();
    return {.source = source,
            .target = fieldNamed(named.isEmpty() ? source : named),
            .type = type.isEmpty() ? QChar(u'L') : type[0],
            .width = std::max(0, row[expimp::delka]),
            .decimals = std::max(0, row[expimp::desm]),
            .conversion = onTheRowAtHand(row[expimp::impfce].trimmed())};
}

Value sourceValue(const LayoutField& field, const Record& source) {
    // A field that the row lacks gives an empty text, so the line keeps its shape: blanks for C,
    // zero for N, the blank date for D and F for a logical value.
    if (isName(field.source))
        return source.has(field.source) ? source.value(field.source) : Value(QString());
    return Formula(field.source).evaluate(source);
}

QString asText(const Value& value) {
    switch (value.type()) {
    case ValueType::Number: return value.number().toString().replace(u'.', u',');
    case ValueType::Date: return czech::date(value.date());
    case ValueType::DateTime: return czech::dateTime(value.dateTime());
    case ValueType::Logical: return value.logical() ? "T" : "F";
    case ValueType::Text: return value.text();
    default: return {};
    }
}

QString encodeField(const LayoutField& field, const Value& value) {
    switch (field.type.unicode()) {
    case u'C': {
        const QString text = asText(value);
        if (isStockCodeName(field.source) && text.trimmed().size() > field.width)
            throw FieldTooWide(field.source, text.trimmed(), field.width); // a cut code names another item
        return padded(text.left(field.width), field.width);
    }
    case u'N': {
        const Decimal number = value.is(ValueType::Number) ? value.number() : Decimal();
        // Rounded before the width is tested, so the test sees the very text to be written: 1234.5
        // with two decimals needs at least seven characters and is refused at a width of 6.
        const QString text = czech::plainNumber(number.rounded(field.decimals), field.decimals);
        if (text.size() > field.width)
            throw FieldTooWide(field.source, text, field.width);
        return text.rightJustified(field.width, u' ');
    }
    case u'D': {
        const Date date = value.is(ValueType::Date) ? value.date() : Date();
        // The width is not consulted here or for logical values. The blank date takes ten
        // characters and T or F takes one, so a layout must give these widths, or the fields after
        // them shift for decodeRecord, which steps by width.
        return date.isEmpty() ? QString("  .  .    ") : czech::date(date);
    }
    default: return value.is(ValueType::Logical) && value.logical() ? "T" : "F";
    }
}

} // namespace

std::optional<Layouts> Layouts::load() {
    Cursor rows = openTable(expimp::table, "import");
    return Layouts(rows.all().records());
}

Layouts::Layouts(const std::vector<Record>& rows) {
    // Fields keep the order in which the rows arrive, and that order is their order in the line.
    for (const Record& row : rows)
        layouts_[padded(row[expimp::impkod], 4) + padded(row[expimp::imptyp], 4)].push_back(fieldOf(row));
}

const RecordLayout* Layouts::find(const QString& code, const QString& type) const {
    const auto found = layouts_.find(padded(code, 4) + padded(type, 4));
    return found == layouts_.end() ? nullptr : &found->second;
}

QString Layouts::codeForWriting(const QString& ownCode, const QString& module, const QString& unit,
                                const QString& type) const {
    // For module SK and unit 01 the codes tried are SK01 and then SK with two blanks, after the
    // unit's own code if it is not blank.
    QStringList chain{module + unit, module + "  "};
    if (!ownCode.trimmed().isEmpty())
        chain.prepend(padded(ownCode, 4));
    for (const QString& code : chain) {
        if (find(code, type))
            return code;
    }
    return {};
}

std::map<QString, int> Layouts::sourceIdentifications() const {
    std::map<QString, int> positions;
    for (const auto& [key, layout] : layouts_) {
        if (key.mid(4) != "0000")
            continue;
        // The code and type fill the first eight characters, so fields begin at 9; after fields of
        // widths 10 and 6 the next one starts at 25.
        int position = 9;
        int found = 0;
        for (const LayoutField& field : layout) {
            // A formula that merely mentions the name counts too, and the first such field wins.
            if (field.source.toUpper().contains("EXDOKLAD")) {
                found = position;
                break;
            }
            position += field.width;
        }
        positions[key.left(4)] = found;
    }
    return positions;
}

QString encodeRecord(const QString& code, const QString& type, const RecordLayout& layout,
                     const Record& source) {
    // These eight characters are what decodeRecord skips before the first field.
    QString line = padded(code, 4) + padded(type, 4);
    for (const LayoutField& field : layout)
        line += encodeField(field, sourceValue(field, source));
    return line;
}

} // namespace tavelorn
