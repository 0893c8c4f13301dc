/*
 * Holds the rows of a layout and converts them between three forms: rows in memory, lines of text
 * and a table. The list in layoutFields() drives all of it: a row keeps one value for each entry
 * in the same order, and names are turned into positions through a hash built once. Reading goes
 * from the bytes through parseLayout and LineReader to LayoutRow::set, which checks the type and
 * rounds. Writing leaves out what equals its default, so the defaults are part of the file format.
 */
#include "platform/report/layout.h"

#include "platform/files/files.h"
#include "platform/tables/database.h"
#include "platform/values/structure.h"

#include <QHash>

namespace tavelorn::report {
namespace {

// The size before each insertion is the position: platform 0, uniqueid 1, timestamp 2. A name
// listed twice would make every later position too small.
const QHash<QString, int>& fieldIndexes() {
    static const QHash<QString, int> indexes = [] {
        QHash<QString, int> made;
        for (const LayoutField& field : layoutFields())
            made.insert(field.name, int(made.size()));
        return made;
    }();
    return indexes;
}

// The name is lowered before the search, so callers may write it in any case, but the list itself
// has to be in lower case.
int indexOf(const QString& field) {
    const int index = fieldIndexes().value(field.toLower(), -1);
    if (index < 0)
        throw Error(QString("Sestavy nemají pole %1.").arg(field));
    return index;
}

// The words of the text form for the kinds of rows and bands; other kinds are written as numbers.
const std::vector<std::pair<int, QString>> kindWords{
    {1, "settings"}, {5, "label"},    {6, "line"},      {7, "box"},      {8, "field"},
    {9, "band"},     {17, "picture"}, {18, "variable"}, {30, "barcode"},
};
// The codes are those of BandKind. Words and codes each have to be unique, since both searches
// take the first match.
const std::vector<std::pair<int, QString>> bandWords{
    {0, "title"},       {1, "pageheader"},   {2, "columnheader"}, {3, "groupheader"}, {4, "detail"},
    {5, "groupfooter"}, {6, "columnfooter"}, {7, "pagefooter"},   {8, "summary"},
};

// An unknown code is written as its number, which codeOf reads back, so kind 23 survives a round
// trip.
QString wordOf(const std::vector<std::pair<int, QString>>& words, int code) {
    for (const auto& [each, word] : words) {
        if (each == code)
            return word;
    }
    return QString::number(code);
}

// Words match exactly, in lower case; then a whole number is tried. Anything else, an empty text
// included, gives nothing and the caller reports it.
std::optional<int> codeOf(const std::vector<std::pair<int, QString>>& words, const QString& text) {
    for (const auto& [code, word] : words) {
        if (word == text)
            return code;
    }
    bool number = false;
    const int code = text.toInt(&number);
    return number ? std::optional(code) : std::nullopt;
}

// Line breaks have to be escaped because parseLayout splits the text into lines before it looks at
// quotes. Backslashes are doubled so that a path such as C:\new does not come back with a line
// break in it.
QString quoted(const QString& text) {
    QString out = "\"";
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out + '"';
}

/// Reads the words of one line: bare words, and name=value pairs whose value may be quoted.
class LineReader {
public:
    explicit LineReader(const QString& line) : line_(line) {}

    // Also skips the blanks before the next word. It has to run before word(), which stops at once
    // on a blank and would give an empty text.
    bool atEnd() {
        while (at_ < line_.size() && line_[at_].isSpace())
            ++at_;
        return at_ >= line_.size();
    }
    // Stops before a blank or "=" and leaves it unread, so value() can check for the "=". An
    // unquoted value is read here too and so cannot contain either.
    QString word() {
        const qsizetype start = at_;
        while (at_ < line_.size() && !line_[at_].isSpace() && line_[at_] != u'=')
            ++at_;
        return line_.mid(start, at_ - start);
    }
    /// After a name: "=" and the value. A quoted value is text.
    std::pair<QString, bool> value() {
        // No blanks are skipped around the "=": "width = 5" ends here with an error.
        if (at_ >= line_.size() || line_[at_] != u'=')
            throw Error("za názvem pole chybí =");
        ++at_;
        if (at_ < line_.size() && line_[at_] == u'"')
            return {quotedText(), true};
        return {word(), false};
    }

private:
    // Starts on the opening quote and leaves the position just after the closing one.
    QString quotedText() {
        QString text;
        for (++at_; at_ < line_.size(); ++at_) {
            const QChar c = line_[at_];
            if (c == u'"') {
                ++at_;
                return text;
            }
            // A backslash that ends the line has nothing to escape and is kept; the loop then ends
            // without a closing quote and throws.
            if (c != u'\\' || at_ + 1 >= line_.size()) {
                text += c;
                continue;
            }
            const QChar escaped = line_[++at_];
            text += escaped == u'n'   ? QChar(u'\n')
                    : escaped == u'r' ? QChar(u'\r')
                    : escaped == u't' ? QChar(u'\t')
                                      : escaped;
        }
        throw Error("text nemá konec");
    }

    // A reference, so the line has to outlive the reader.
    const QString& line_;
    qsizetype at_ = 0;
};

// The type of the field decides what may be written, and the quotes count: name=abc fails for want
// of them, fontsize="10" because of them.
Value parsedValue(const LayoutField& field, const QString& written, bool quoted) {
    if (field.type.startsWith(u'C') || field.type == u"M") {
        if (!quoted)
            throw Error(QString("%1 je text v uvozovkách").arg(field.name));
        return written;
    }
    if (field.type == u"L") {
        if (written != u"true" && written != u"false")
            throw Error(QString("%1 je true nebo false").arg(field.name));
        return written == u"true";
    }
    if (field.type.startsWith(u'N')) {
        // A layout written before these fields kept fractions holds whole numbers, which read as they are.
        const std::optional<Decimal> value = quoted ? std::nullopt : Decimal::parse(written);
        if (!value)
            throw Error(QString("%1 je číslo").arg(field.name));
        return *value;
    }
    bool number = false;
    const int value = written.toInt(&number);
    if (!number || quoted)
        throw Error(QString("%1 je celé číslo").arg(field.name));
    return value;
}

// The inverse of parsedValue. Only numbers need the field's type, to tell those with fractions
// from whole ones.
QString writtenValue(const LayoutField& field, const Value& value) {
    switch (value.type()) {
    case ValueType::Logical: return value.logical() ? "true" : "false";
    case ValueType::Text: return quoted(value.text());
    default:
        return field.type.startsWith(u'N') ? value.number().toString() : QString::number(value.as<int>());
    }
}

/// The places of the fields that keep fractions, which a row holds as the layout table does; -1 for the
/// others.
const std::vector<int>& decimalPlaces() {
    // In the order of layoutFields(), since set() uses one index for both lists; vpos, "N 13,3",
    // gives 3.
    static const std::vector<int> places = [] {
        std::vector<int> made;
        for (const LayoutField& field : layoutFields()) {
            const FieldDefinition definition = FieldDefinition::parse(field.name, field.type);
            made.push_back(definition.type == FieldType::Number ? definition.decimals : -1);
        }
        return made;
    }();
    return places;
}

} // namespace

// The order gives the positions in a row, the columns of the table and the sequence in the text.
// The type of an initial value is the one that set() accepts for the field. Changing an initial
// value changes what stored layouts mean, as they leave out fields that equal it.
const std::vector<LayoutField>& layoutFields() {
    static const std::vector<LayoutField> fields{
        {"platform", "C 8", "WINDOWS"},
        {"uniqueid", "C 10", ""},
        {"timestamp", "I 9", 0},
        {"objtype", "I 9", 8},
        {"objcode", "I 9", 0},
        {"name", "C 128", ""},
        {"expr", "M", ""},
        {"tag", "M", ""},
        {"tag2", "M", ""},
        {"vpos", "N 13,3", 0},
        {"hpos", "N 13,3", 0},
        {"width", "N 13,3", 0},
        {"height", "N 13,3", 0},
        {"pensize", "I 9", 0},
        {"penpat", "I 9", 0},
        {"fontface", "C 64", ""},
        {"fontsize", "I 9", 0},
        {"fontstyle", "I 9", 0},
        {"penred", "I 9", -1},
        {"pengreen", "I 9", -1},
        {"penblue", "I 9", -1},
        {"fillred", "I 9", -1},
        {"fillgreen", "I 9", -1},
        {"fillblue", "I 9", -1},
        {"offset", "I 9", 0},
        {"stretch", "L", false},
        {"float", "L", false},
        {"supexpr", "M", ""},
        {"comment", "M", ""},
        {"fillchar", "C 1", ""},
        {"picture", "M", ""},
        {"totaltype", "I 9", 0},
        {"resettotal", "I 9", 0},
        {"norepeat", "L", false},
        {"pagebreak", "L", false},
        {"mode", "I 9", 0},
        {"spacing", "I 9", 0},
        {"supalways", "L", false},
        {"supovflow", "L", false},
        {"suprpcol", "I 9", 0},
        {"supgroup", "I 9", 0},
        {"supvalchng", "L", false},
        {"resoid", "I 9", 0},
        {"curpos", "L", false},
        // Beyond the table of the old writer: a formula that a band runs as it begins, and the sheet.
        {"onentry", "M", ""},
        {"lmargin", "I 9", 0},
        {"tmargin", "I 9", 0},
        {"rmargin", "I 9", 0},
        {"bmargin", "I 9", 0},
        {"columns", "I 9", 0},
        {"colwidth", "I 9", 0},
        {"colspace", "I 9", 0},
    };
    return fields;
}

// The values have to be in place before set(), which compares the new type with that of the value
// already there.
LayoutRow::LayoutRow(ObjectKind kind) {
    for (const LayoutField& field : layoutFields())
        values_.push_back(field.initial);
    set("objtype", int(kind));
}

Value LayoutRow::value(const QString& field) const {
    return values_[std::size_t(indexOf(field))];
}

int LayoutRow::number(const QString& field) const {
    return value(field).number().rounded().toInt();
}

QString LayoutRow::text(const QString& field) const {
    return value(field).text();
}

bool LayoutRow::logical(const QString& field) const {
    return value(field).logical();
}

// The type is checked against the present value, which began as the default, so a field keeps its
// type for good. Fractions are rounded to the places of the field: 10.12345 in vpos becomes
// 10.123. An error leaves the row unchanged.
LayoutRow& LayoutRow::set(const QString& field, const Value& value) {
    const int index = indexOf(field);
    if (value.type() != values_[std::size_t(index)].type())
        throw Error(
            QString("Pole %1 sestavy je %2.").arg(field, typeName(values_[std::size_t(index)].type())));
    const int places = decimalPlaces()[std::size_t(index)];
    values_[std::size_t(index)] = places >= 0 ? Value(value.number().rounded(places)) : value;
    return *this;
}

// Only the beginning counts, in any case and without outer blanks. A row that names no platform in
// the text has the default and is printed; one with an empty platform is not.
bool LayoutRow::isPrinted() const {
    return text("platform").trimmed().toUpper().startsWith("WINDOWS");
}

// Takes the first settings row of whatever platform, unlike settingsRow(). Adding one shifts the
// other rows, so references and iterators into rows held from before are no longer valid.
LayoutRow& Layout::settings() {
    for (LayoutRow& row : rows) {
        if (row.kind() == ObjectKind::Settings)
            return row;
    }
    rows.insert(rows.begin(), LayoutRow(ObjectKind::Settings));
    return rows.front();
}

// Null when no settings row is meant for printing; nothing is added here.
const LayoutRow* Layout::settingsRow() const {
    for (const LayoutRow& row : rows) {
        if (row.kind() == ObjectKind::Settings && row.isPrinted())
            return &row;
    }
    return nullptr;
}

Layout parseLayout(const QString& text, const QString& name) {
    Layout layout{.name = name, .rows = {}};
    const QStringList lines = text.split(u'\n');
    for (qsizetype number = 0; number < lines.size(); ++number) {
        // Trimming also removes the carriage return of a Windows line end, and lets the reader
        // start on the first word.
        const QString line = lines[number].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // Errors from the reader, the value and the row know nothing of the file, so each is
        // caught here and thrown again with the name and the line, counted from 1 with blank lines
        // and remarks included.
        try {
            LineReader reader(line);
            const std::optional<int> kind = codeOf(kindWords, reader.word());
            if (!kind)
                throw Error("řádek nezačíná druhem objektu");
            LayoutRow row{ObjectKind{*kind}};
            while (!reader.atEnd()) {
                const QString field = reader.word();
                const auto [written, isQuoted] = reader.value();
                // Only in a band row may objcode be a word: "detail" gives 4, and the number 4 is
                // read as well. A quoted value goes on to parsedValue, which refuses it.
                if (field == u"objcode" && *kind == int(ObjectKind::Band) && !isQuoted) {
                    const std::optional<int> band = codeOf(bandWords, written);
                    if (!band)
                        throw Error(QString("neznámý pás %1").arg(written));
                    row.set(field, *band);
                    continue;
                }
                // A field given twice keeps the last value.
                row.set(field, parsedValue(layoutFields()[std::size_t(indexOf(field))], written, isQuoted));
            }
            layout.rows.push_back(std::move(row));
        } catch (const Error& error) {
            throw Error(QString("Sestava %1, řádek %2: %3").arg(name).arg(number + 1).arg(error.message()));
        }
    }
    return layout;
}

QString layoutText(const Layout& layout) {
    QString text;
    for (const LayoutRow& row : layout.rows) {
        const int kind = row.number("objtype");
        QString line = wordOf(kindWords, kind);
        for (const LayoutField& field : layoutFields()) {
            const Value value = row.value(field.name);
            // The kind already stands as the first word. Leaving out defaults also drops
            // objcode=title, which is 0: a line "band height=2500" is a title band.
            if (field.name == u"objtype" || value == field.initial)
                continue;
            const bool bandKind = field.name == u"objcode" && kind == int(ObjectKind::Band);
            line += ' ' + field.name + '=' +
                    (bandKind ? wordOf(bandWords, value.as<int>()) : writtenValue(field, value));
        }
        text += line + '\n';
    }
    return text;
}

Layout readLayout(const QString& path) {
    if (!fileExists(path))
        throw Error(QString("Sestava %1 neexistuje.").arg(path));
    // The path becomes the layout's name, so errors in a line name the file.
    return parseLayout(QString::fromUtf8(readBytes(path)), path);
}

void writeLayout(const Layout& layout, const QString& path) {
    writeBytes(path, layoutText(layout).toUtf8());
}

Cursor layoutCursor(const Layout& layout) {
    std::vector<FieldDefinition> fields;
    for (const LayoutField& field : layoutFields())
        fields.push_back(FieldDefinition::parse(field.name.toUpper(), field.type));
    Cursor rows = makeScratchTable(std::move(fields));
    for (const LayoutRow& row : layout.rows) {
        Record record = rows.newRecord();
        for (const LayoutField& field : layoutFields())
            record.setValue(field.name, row.value(field.name));
        rows.insert(record);
    }
    // The caller gets the cursor on the first row.
    rows.top();
    return rows;
}

// Moves the caller's cursor through the whole table. No rows give a layout without rows.
Layout layoutFromCursor(Cursor& rows, const QString& name) {
    Layout layout{.name = name, .rows = {}};
    for (bool more = rows.top(); more; more = rows.next()) {
        LayoutRow row;
        for (const LayoutField& field : layoutFields()) {
            // A table without some of the columns leaves those fields at their defaults; columns
            // that layouts do not have are passed over.
            if (rows.has(field.name))
                row.set(field.name, rows.record().value(field.name));
        }
        layout.rows.push_back(std::move(row));
    }
    return layout;
}

} // namespace tavelorn::report
