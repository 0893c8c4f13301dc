#include "exchange/files/records.h"

#include "platform/formula/formula.h"
#include "platform/values/code_page.h"
#include "platform/values/czech.h"
#include "platform/values/text.h"

namespace tavelorn {
namespace {

constexpr int maxLine = 8192;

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

qint64 versionAfter(const QString& line, int position) {
    if (line.size() - position < 2)
        return 0;
    return numberIn(line.mid(position, 10)).toInt64(); // ten characters always fit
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
