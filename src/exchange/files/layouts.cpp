#include "exchange/files/layouts.h"

#include "core/context/unit.h"
#include "handles/expimp.h"
#include "platform/formula/formula.h"
#include "platform/tables/database.h"
#include "platform/values/code_page.h"
#include "platform/values/czech.h"
#include "platform/values/text.h"

namespace tavelorn {
namespace {

constexpr int maxLine = 8192;

bool isName(const QString& text) {
    if (text.isEmpty() || !(text[0].isLetter() || text[0] == u'_'))
        return false;
    return std::ranges::all_of(text, [](QChar c) { return c.isLetterOrNumber() || c == u'_'; });
}

LayoutField fieldOf(const Record& row) {
    QString source = row[expimp::polozka].trimmed();
    source.replace("&.", "");
    const QString named = row[expimp::imppole].trimmed();
    const QString type = row[expimp::typ].trimmed().toUpper();
    return {.source = source,
            .target = !named.isEmpty() ? named.toUpper()
                      : isName(source) ? source.toUpper()
                                       : QString(),
            .type = type.isEmpty() ? QChar(u'L') : type[0],
            .width = std::max(0, row[expimp::delka]),
            .decimals = std::max(0, row[expimp::desm]),
            .conversion = row[expimp::impfce].trimmed()};
}

Value sourceValue(const LayoutField& field, const Record& source) {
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
    case u'C': return padded(asText(value).left(field.width), field.width);
    case u'N': {
        const Decimal number = value.is(ValueType::Number) ? value.number() : Decimal();
        const QString text = czech::plainNumber(number.rounded(field.decimals), field.decimals);
        if (text.size() > field.width)
            throw FieldTooWide(field.source, text, field.width);
        return text.rightJustified(field.width, u' ');
    }
    case u'D': {
        const Date date = value.is(ValueType::Date) ? value.date() : Date();
        return date.isEmpty() ? QString("  .  .    ") : czech::date(date);
    }
    default: return value.logical() ? "T" : "F";
    }
}

/// A number as the line has it: a comma for the point, read up to the first character that is no part of it.
Decimal numberIn(const QString& text) {
    QString digits;
    for (const QChar c : text.trimmed()) {
        const bool fits =
            c.isDigit() || c == u',' || c == u'.' || ((c == u'-' || c == u'+') && digits.isEmpty());
        if (!fits)
            break;
        digits += c == u',' ? u'.' : c;
    }
    return Decimal::parse(digits).value_or(Decimal());
}

Value readAs(const FieldDefinition& target, const QString& text) {
    switch (target.type) {
    case FieldType::Number:
    case FieldType::Integer: return numberIn(text);
    case FieldType::Date: return czech::parseDate(text.trimmed()).value_or(Date());
    case FieldType::DateTime: return czech::parseDateTime(text.trimmed()).value_or(DateTime());
    case FieldType::Logical: return text.startsWith(u'T');
    default: return text;
    }
}

} // namespace

std::optional<Layouts> Layouts::load() {
    Cursor rows = openTable(expimp::table, "import");
    return Layouts(rows.all().records());
}

Layouts::Layouts(const std::vector<Record>& rows) {
    for (const Record& row : rows)
        layouts_[padded(row[expimp::impkod], 4) + padded(row[expimp::imptyp], 4)].push_back(fieldOf(row));
}

const RecordLayout* Layouts::find(const QString& code, const QString& type) const {
    const auto found = layouts_.find(padded(code, 4) + padded(type, 4));
    return found == layouts_.end() ? nullptr : &found->second;
}

QString Layouts::codeForWriting(const QString& ownCode, const QString& module, const QString& unit,
                                const QString& type) const {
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
        int position = 9;
        int found = 0;
        for (const LayoutField& field : layout) {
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
    QString line = padded(code, 4) + padded(type, 4);
    for (const LayoutField& field : layout)
        line += encodeField(field, sourceValue(field, source));
    return line;
}

int decodeRecord(const QString& line, const RecordLayout& layout, Record& target) {
    int position = 8;
    for (const LayoutField& field : layout) {
        const FieldDefinition* definition = field.target.isEmpty() ? nullptr : target.find(field.target);
        if (definition) {
            const QString text = padded(line.mid(position, field.width), field.width);
            Value value = readAs(*definition, text);
            if (!field.conversion.isEmpty()) {
                target.setValue(field.target, definition->fitted(value));
                value = Formula(field.conversion).evaluate(target);
            }
            try {
                target.setValue(field.target, definition->fitted(value));
            } catch (const Error&) {
                // A number too long for the receiving field cannot be kept: the field stays blank, and
                // the check of what was stored tells the document apart.
                target.setValue(field.target, Value::blank(definition->valueType()));
            }
        }
        position += field.width;
    }
    return position;
}

int versionAfter(const QString& line, int position) {
    if (line.size() - position < 2)
        return 0;
    return numberIn(line.mid(position, 10)).toInt();
}

BodyLines::BodyLines(const QByteArray& file, int start) : file_(file), position_(start) {}

QString BodyLines::next() {
    if (atEnd())
        return {};
    qint64 end = file_.indexOf('\n', position_);
    if (end < 0)
        end = file_.size();
    qint64 stop = end;
    if (stop > position_ && file_[stop - 1] == '\r')
        --stop;
    if (stop - position_ > maxLine) {
        const qint64 from = position_;
        position_ += maxLine;
        return decode(QByteArrayView(file_).sliced(from, maxLine));
    }
    const qint64 from = position_;
    position_ = end + 1;
    return decode(QByteArrayView(file_).sliced(from, stop - from));
}

} // namespace tavelorn
